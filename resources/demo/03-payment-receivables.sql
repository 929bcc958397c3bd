-- Sales on account: "Crediário" splits the line into instalments (3 of 30 days, in the instalment window),
-- "Cheque" asks for the cheque's data; both need a customer. F9 settles the instalments and F1 there
-- reopens settled ones.

--@ garante conta formas
select codformapagamento from formapagamento where descricao = 'Crediário' order by codformapagamento;
insert into formapagamento (descricao, nomepagamentonfce, tipotratamento, parcelas, intervalo, diasprimeiracobranca,
  cartao, cartaopos, permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca, contasreceber, cheque,
  baixarlimite)
values ('Crediário', 'Cartão da Loja (Private Label)', 'À Prazo', 3, 30, 0, false, false, false, false, true, :formas, false, false, true,
  false, true)
returning codformapagamento;

-- The shop's own instalments are declared in the NFC-e as the store's credit (tPag 05), also in a shop loaded
-- when they were "Outros".
--@ altera
update formapagamento set nomepagamentonfce = 'Cartão da Loja (Private Label)' where descricao = 'Crediário' and
  nomepagamentonfce is distinct from 'Cartão da Loja (Private Label)';

--@ garante conta formas
select codformapagamento from formapagamento where descricao = 'Cheque' order by codformapagamento;
insert into formapagamento (descricao, nomepagamentonfce, tipotratamento, parcelas, intervalo, diasprimeiracobranca,
  cartao, cartaopos, permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca, contasreceber, cheque,
  baixarlimite)
values ('Cheque', 'Cheque', 'À Vista', 1, 0, 0, false, false, false, false, true, :formas, false, false, false, true,
  false)
returning codformapagamento;

-- Customers who buy on account, with a credit limit of 500,00 (the second one is asked for the on-account
-- password "1234").
--@ garante
select codcliente from cliente where cnpjcpf = '529.982.247-25' order by codcliente;
insert into cliente (razaosocialnome, cnpjcpf, inativo, permitirvenderaprazo, verificalimitepdv, limite,
  solicitasenhaprazo, senhaprazo, codcidade)
values ('Maria do Crediário', '529.982.247-25', false, true, true, 500, false, '', :cidade)
returning codcliente;

--@ garante
select codcliente from cliente where cnpjcpf = '111.444.777-35' order by codcliente;
insert into cliente (razaosocialnome, cnpjcpf, inativo, permitirvenderaprazo, verificalimitepdv, limite,
  solicitasenhaprazo, senhaprazo, codcidade)
values ('José da Caderneta', '111.444.777-35', false, true, true, 500, true, '1234', :cidade)
returning codcliente;

--@ altera
update configuracao set pdvcontasareceber = true where pdvcontasareceber is not true;
update configuracao2 set pdvreabrirparcelas = true, pdvsaldorestantereciboquitacao = true
where pdvreabrirparcelas is not true or pdvsaldorestantereciboquitacao is not true;
