-- Forms of payment, listed on the till in this order (their position is the count of the forms loaded).

--@ garante conta formas
select codformapagamento from formapagamento where descricao = 'Dinheiro' order by codformapagamento;
insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, diasprimeiracobranca, cartao, cartaopos,
  permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca)
values ('Dinheiro', 'Dinheiro', 1, 0, 0, false, false, true, true, true, :formas, true, false)
returning codformapagamento;

--@ garante conta formas
select codformapagamento from formapagamento where descricao = 'Cartão de Crédito' order by codformapagamento;
insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, diasprimeiracobranca, cartao, cartaopos,
  permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca)
values ('Cartão de Crédito', 'Cartão de Crédito', 1, 0, 0, true, true, false, false, true, :formas, true, false)
returning codformapagamento;

--@ garante conta formas
select codformapagamento from formapagamento where descricao = 'Cartão de Débito' order by codformapagamento;
insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, diasprimeiracobranca, cartao, cartaopos,
  permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca)
values ('Cartão de Débito', 'Cartão de Débito', 1, 0, 0, true, true, false, false, true, :formas, true, false)
returning codformapagamento;

--@ garante conta formas
select codformapagamento from formapagamento where descricao = 'PIX' order by codformapagamento;
insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, diasprimeiracobranca, cartao, cartaopos,
  permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca)
values ('PIX', 'Pagamento Instantâneo (PIX) - Estático', 1, 0, 0, false, false, false, false, true, :formas, true, false)
returning codformapagamento;

-- Pays with an exchange coupon, asked by its number.
--@ garante conta formas
select codformapagamento from formapagamento where descricao = 'Cupom de Troca' order by codformapagamento;
insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, diasprimeiracobranca, cartao, cartaopos,
  permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca)
values ('Cupom de Troca', 'Crédito em Loja', 1, 0, 0, false, false, false, false, true, :formas, true, true)
returning codformapagamento;

-- The PIX form shows its static QR code for the shop's key (the CNPJ).
--@ altera
update formapagamento set chavepix = '11222333000181', exibirqrcodenatela = true
where descricao = 'PIX' and (chavepix is distinct from '11222333000181' or exibirqrcodenatela is not true);

-- The cash drawer opens for the forms of payment that ask for it; a POS card payment asks the terminal's
-- authorisation number.
--@ altera
update configuracao set abrirgaveta = true, pdvinformacomprovantepos = true
where abrirgaveta is not true or pdvinformacomprovantepos is not true;
