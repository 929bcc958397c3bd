-- With BV_DEMO_KIOSK=1 (scripts/run.sh) the demo till is a self-service kiosk: its operator logged in by
-- itself, the customer's CPF asked at the start of a turn, TEF credit and debit and the dynamic PIX on the
-- three payment buttons, an idle turn cancelled after 2 minutes; with 0 it is a till again.

--@ altera se BV_DEMO_KIOSK=1
update caixa set autoatendimento = true, pdvusuariopadrao = :funcionario
where codcaixa = :caixa and (autoatendimento is distinct from true or pdvusuariopadrao is distinct from :funcionario);

--@ executa se BV_DEMO_KIOSK=1
update configuracao2 set aa_solicitar_cpf_iniciovenda = true, pdv_tempoinatividadecancelarvenda_autoatendimento = 2,
  pdvcomandatouchfpcredito = f.tef, pdvcomandatouchfpdebito = f.tef, pdvcomandatouchfppix = f.pix from (select
  (select min(codformapagamento) from formapagamento where descricao = 'Cartão TEF Débito' and tef) as tef,
  coalesce((select min(codformapagamento) from formapagamento where descricao = 'PIX Dinâmico'), (select
  min(codformapagamento) from formapagamento where descricao = 'PIX')) as pix) f;

--@ altera se BV_DEMO_KIOSK=0
update caixa set autoatendimento = false, pdvusuariopadrao = :funcionario
where codcaixa = :caixa and (autoatendimento is distinct from false or pdvusuariopadrao is distinct from :funcionario);
