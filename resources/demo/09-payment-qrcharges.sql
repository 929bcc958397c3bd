-- With BV_DEMO_PIX=1 (scripts/run.sh, which starts the PSP stand-in): a dynamic PIX form charged at the
-- stand-in ("PSP Demonstração"), its client secret :segredopix (BV_DEMO_PIX_SEGREDO).

--@ garante conta formas se BV_DEMO_PIX=1
select codformapagamento from formapagamento where descricao = 'PIX Dinâmico' order by codformapagamento;
insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, diasprimeiracobranca, cartao, cartaopos,
  tef, permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca, brivantpaytipo)
values ('PIX Dinâmico', 'Pagamento Instantâneo (PIX) - Dinâmico', 1, 0, 0, false, false, false, false, false, true,
  :formas, true, false, 'PIX')
returning codformapagamento;

--@ garante se BV_DEMO_PIX=1
select codconfiguracaopix from configuracaopix where psp = 'PSP Demonstração';
insert into configuracaopix (ativo, psp, expiracaocobranca, timeout, chavepix, clientid, clientsecret)
values (true, 'PSP Demonstração', 300, 15000, '123e4567-e89b-12d3-a456-426614174000', 'loja-teste-id', :segredopix)
returning codconfiguracaopix;

--@ altera se BV_DEMO_PIX=1
update configuracaopix set clientsecret = :segredopix
where psp = 'PSP Demonstração' and clientsecret is distinct from :segredopix;
