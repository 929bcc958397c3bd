-- The demo till: one free till on the NFC-e model and series, its drawer printer writing its pulses into
-- the program's spool folder ("spool/gaveta.prn"). Its number is :numerocaixa ("001"; another number, as
-- scripts/run.sh BV_CAIXA=2 gives, adds that till beside the others, and the settings below that name
-- :caixa are that till's).

--@ garante caixa
select codcaixa from caixa where numerocaixa = :numerocaixa order by codcaixa;
insert into caixa (numerocaixa, numeroloja, codmodeloserie, status, modelo, marca, retaguarda, restaurante,
  autoatendimento, pdvoffline, pdvcomandatouch, datacadastro, modeloimpressoragaveta, portaimpressoragaveta)
values (:numerocaixa, '001', :modeloserie, 'Livre', 'PDV', 'Taliscope', false, false, false, false, false, current_date,
  'Epson', 'FILE:gaveta.prn')
returning codcaixa;

-- Customers with credit on account (Ctrl+L shows it; one has an open receivable), one blocked, and a gift
-- list of two demo products (Ctrl+P).
--@ garante clientedevedor
select codcliente from cliente where cnpjcpf = '123.456.789-09' order by codcliente;
insert into cliente (razaosocialnome, cnpjcpf, inativo, limite, limitecalculado, permitirvenderaprazo, observacao,
  codcidade)
values ('Maria Cliente Demo', '123.456.789-09', false, 1000, 1000, true, 'Cliente de demonstração',
  (select codcidade from emitente limit 1))
returning codcliente;

--@ altera
insert into contasareceber (codcliente, valor, valorrecebido, dataemissao, datavencimento, documento, situacao)
select :clientedevedor, 150, 0, current_date, current_date + 30, 'DEMO', '0'
where not exists (select 1 from contasareceber where codcliente = :clientedevedor);

--@ garante
select codcliente from cliente where cnpjcpf = '987.654.321-00' order by codcliente;
insert into cliente (razaosocialnome, cnpjcpf, inativo, limite, limitecalculado, permitirvenderaprazo, observacao,
  codcidade)
values ('Ana Bloqueada Demo', '987.654.321-00', true, 300, 300, true, 'Cliente de demonstração',
  (select codcidade from emitente limit 1))
returning codcliente;

--@ garante lista
select codpresente from presente where nome1 = 'Joana' and nome2 = 'Pedro' order by codpresente;
insert into presente (nome1, nome2) values ('Joana', 'Pedro') returning codpresente;

--@ altera
insert into produtopresente (codpresente, codproduto, quantidade, qtdcomprado)
select :lista, cb.codproduto, 6, 0 from (select codproduto from codigobarra where codigobarra = '7890000000017'
  limit 1) cb
where cb.codproduto > 0 and not exists (select 1 from produtopresente where codpresente = :lista and codproduto =
  cb.codproduto);
insert into produtopresente (codpresente, codproduto, quantidade, qtdcomprado)
select :lista, cb.codproduto, 6, 0 from (select codproduto from codigobarra where codigobarra = '7890000000024'
  limit 1) cb
where cb.codproduto > 0 and not exists (select 1 from produtopresente where codpresente = :lista and codproduto =
  cb.codproduto);

-- F4 opens the price change of a sold item.
--@ altera
update configuracao2 set pdvf4alterarpreco = true where pdvf4alterarpreco is not true;

-- Leaving the till backs the database up (where the PostgreSQL tools stand beside the program).
--@ altera
update configuracao set bkpaofecharpdv = true where bkpaofecharpdv is not true;

-- A sandwich sold with add-ons (paid sauces, a free drink), a pack bar code, an alternative code and a
-- brand for the look-ups; the till offers add-ons and shows alternative code A.
--@ executa
insert into grupo (nomegrupo) select g from unnest(array['Molhos Demo', 'Bebidas Demo']) g where not exists (select
  1 from grupo where nomegrupo = g);
insert into marca (descricao) select 'Serra Azul' where not exists (select 1 from marca where descricao =
  'Serra Azul');
insert into ncm (ncm) select n from unnest(array['21069090', '21039021', '16024900', '22021000', '20091200']) n
  where not exists (select 1 from ncm where ncm = n);
insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, cti, codcfop, csosn,
  inativo, exibirautoatendimento, codgrupo) select n.descricao, 'UN', 100, n.preco, n.preco, n.ncm, b.cst, b.cti,
  b.codcfop, b.csosn, false, true, (select codgrupo from grupo where nomegrupo = n.grupo limit 1) from (values
  ('X-Burguer', 22.00, null, '21069090'), ('Maionese Verde', 2.50, 'Molhos Demo', '21039021'), ('Bacon Extra',
  4.00, 'Molhos Demo', '16024900'), ('Refrigerante Lata', 6.00, 'Bebidas Demo', '22021000'), ('Suco Natural', 7.00,
  'Bebidas Demo', '20091200')) n(descricao, preco, grupo, ncm) cross join (select p.* from produto p inner join
  codigobarra cb on cb.codproduto = p.codproduto where cb.codigobarra = '7890000000017' limit 1) b where not exists
  (select 1 from produto where descricao = n.descricao);
insert into codigobarra (codproduto, codigobarra, fatorbaixa) select codproduto, '7890000000055', 1 from produto
  where descricao = 'X-Burguer' and not exists (select 1 from codigobarra where codigobarra = '7890000000055');
insert into codigobarra (codproduto, codigobarra, fatorbaixa, campo1) select codproduto, '17890000000038', 12,
  'FARDO 12' from codigobarra where codigobarra = '7890000000031' and not exists (select 1 from codigobarra where
  codigobarra = '17890000000038');
insert into produtogrupoadicionais (codproduto, codgrupo, tipo, obs, quantidademinima, quantidademaxima, posicao)
  select x.codproduto, g.codgrupo, a.tipo, a.obs, a.minimo, a.maximo, a.posicao from (values ('Molhos Demo', 'Pago',
  'Adicionais', 0, 2, 1), ('Bebidas Demo', 'Grátis', 'Bebida do Combo', 1, 1, 2)) a(grupo, tipo, obs, minimo,
  maximo, posicao) inner join grupo g on g.nomegrupo = a.grupo cross join (select codproduto from produto where
  descricao = 'X-Burguer' limit 1) x where not exists (select 1 from produtogrupoadicionais pga where pga.codproduto
  = x.codproduto and pga.codgrupo = g.codgrupo);
update produto set codalternativoa = '5501' where codalternativoa is null and codproduto in (select codproduto from
  codigobarra where codigobarra = '7890000000017');
update produto set codmarca = (select codmarca from marca where descricao = 'Serra Azul' limit 1) where codmarca is
  null and codproduto in (select codproduto from codigobarra where codigobarra = '7890000000031');
update configuracao set exibircodalternativoa = true where exibircodalternativoa is not true;
update configuracao2 set pdv_adicionais_produto = true where pdv_adicionais_produto is not true;

-- Each of them under the NCM of its own kind (a sandwich, a sauce, fried bacon, a soft drink, an orange juice), also
-- in a shop loaded when they took the coffee's: the new NCM gives them its default classification. The soft
-- drink is sold under tax substitution, its ICMS charged before (CSOSN 500, CFOP 5405, CEST 03.011.00).
--@ altera
update produto p set ncm = n.ncm from (values ('X-Burguer', '21069090'), ('Maionese Verde', '21039021'),
  ('Bacon Extra', '16024900'), ('Refrigerante Lata', '22021000'), ('Suco Natural', '20091200')) n(descricao, ncm)
  where p.descricao = n.descricao and p.ncm is distinct from n.ncm;
update produto set cst = '500', csosn = '500', cti = 'FF', cest = '0301100', codcfop = (select codcfop from cfop
  where codigo = 5405 order by codcfop limit 1) where descricao = 'Refrigerante Lata' and (csosn is distinct from
  '500' or cti is distinct from 'FF' or cest is distinct from '0301100');

-- The demo groups as tiles of a touch till. With BV_DEMO_TOQUE=1 (BV_TOQUE=1 scripts/run.sh) the till runs
-- by touch and offers finishing a sale as an order; with 0 it runs by keys and issues NFC-e only.
--@ altera
update grupo set exibirpdvtouch = true, posicaogrupotablet = case nomegrupo when 'Bebidas Demo' then 1 else 2 end
where nomegrupo in ('Molhos Demo', 'Bebidas Demo') and exibirpdvtouch is not true;

--@ altera se BV_DEMO_TOQUE=1
update configuracao set pdvtouch = true where pdvtouch is distinct from true;
update configuracao2 set conferenciapdv = true where conferenciapdv is distinct from true;

--@ altera se BV_DEMO_TOQUE=0
update configuracao set pdvtouch = false where pdvtouch is distinct from false;
update configuracao2 set conferenciapdv = false where conferenciapdv is distinct from false;

-- Operator shifts: F12 opens and ends them, with the opening float, supplies and withdrawals posted to the
-- cash book under their own accounts and a blind count-up at the end.
--@ executa
insert into planoconta (descicao, tipo) select n.d, n.t from (values ('Suprimento de Caixa', 'E'),
  ('Sangria de Caixa', 'S')) n(d, t) where not exists (select 1 from planoconta p where p.descicao = n.d);
update formapagamento set tipotratamento = 'À Vista' where descricao = 'Dinheiro' and tipotratamento is null;
update configuracao set supervisor = true, pdvgravasupsangrialivrocaixa = true, pdvcodplanocontasuprimento = (select
  min(codplanoconta) from planoconta where descicao = 'Suprimento de Caixa'), pdvcodplanocontasangria = (select
  min(codplanoconta) from planoconta where descicao = 'Sangria de Caixa') where supervisor is not true;
update configuracao2 set pdvfechamentoascegas = true where pdvfechamentoascegas is not true;

-- A shift of yesterday on the demo till, ended, with a supply, a withdrawal and a cash adjustment, so that
-- the shift-end reprint has a report to show.
--@ altera
with m as (insert into movimentoacumulado (codcaixa, codfuncionario, datainicial, datafinal, uuid) select :caixa,
  :funcionario, current_date - 1 + time '08:00', current_date - 1 + time '18:00', 'demo-fechamento' where not exists
  (select 1 from movimentoacumulado where uuid = 'demo-fechamento') returning codmovimentoacumulado), o as (insert
  into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, motivo, valoroperacao,
  codmovimentoacumulado, fechamento) select :caixa, :funcionario, current_date - 1 + t.hora, t.tipo, t.motivo,
  t.valor, m.codmovimentoacumulado, false from m cross join (values (time '08:00', 'Suprimento',
  'Abertura de Caixa', 100), (time '15:30', 'Sangria', 'Troco para o cofre', 20)) t(hora, tipo, motivo, valor)
  returning 1) insert into ajustepagamentorest (codformapagamento, valor, codmovimentoacumulado, datahora) select
  (select codformapagamento from formapagamento where descricao = 'Dinheiro' order by codformapagamento limit 1),
  35, m.codmovimentoacumulado, current_date - 1 + time '12:00' from m;
