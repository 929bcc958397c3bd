-- With BV_DEMO_TEF=1 (scripts/run.sh, which configures the stand-in TEF client): a card paid on the TEF
-- client's pin pad (debit), and the TEF settings: switched on, the store code and server of the TEF client,
-- the till's pin pad port and the card receipt printed.

--@ garante conta formas se BV_DEMO_TEF=1
select codformapagamento from formapagamento where descricao = 'Cartão TEF Débito' order by codformapagamento;
insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, diasprimeiracobranca, cartao, cartaopos,
  tef, tef_tipo, permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca)
values ('Cartão TEF Débito', 'Cartão de Débito', 1, 0, 0, true, false, true, 'Débito', false, false, true, :formas,
  true, false)
returning codformapagamento;

--@ altera se BV_DEMO_TEF=1
update configuracao set tefip = true where tefip is not true;
update configuracao2 set tef_codigoloja = '00000000', tef_ip = '127.0.0.1'
where coalesce(tef_codigoloja, '') = '' or coalesce(tef_ip, '') = '';
update caixa set portapinpad = 'USB', imprimircomprovantetef = true
where codcaixa = :caixa and (coalesce(portapinpad, '') = '' or imprimircomprovantetef is not true);
