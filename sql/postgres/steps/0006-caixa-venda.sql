-- The tills and their sales.

-- Colours and fonts of the till screen.
create table if not exists configuracaocorcaixa (codconfiguracaocorcaixa serial primary key);
alter table configuracaocorcaixa add column if not exists fundocabecalho varchar(15);
alter table configuracaocorcaixa add column if not exists fontecabecalho varchar(15);
alter table configuracaocorcaixa add column if not exists corfontetitulo varchar(15);
alter table configuracaocorcaixa add column if not exists corfundorodape varchar(15);
alter table configuracaocorcaixa add column if not exists corfontecampoinicial varchar(15);
alter table configuracaocorcaixa add column if not exists corfundolateraldireita varchar(15);
alter table configuracaocorcaixa add column if not exists corfontelateraldireita varchar(15);
alter table configuracaocorcaixa add column if not exists corfontecampolateraldireita varchar(15);
alter table configuracaocorcaixa add column if not exists corfontelistaprodutos varchar(15);
alter table configuracaocorcaixa add column if not exists codfontemensagens varchar(15);
alter table configuracaocorcaixa add column if not exists tamanhofontelistaprodutos integer;
alter table configuracaocorcaixa add column if not exists negritofontelistaprodutos boolean default false;
alter table configuracaocorcaixa add column if not exists tamanhofontevalortotal integer;
alter table configuracaocorcaixa add column if not exists negritofontevalortotal boolean default false;
alter table configuracaocorcaixa add column if not exists textocabecalho varchar(150);
alter table configuracaocorcaixa add column if not exists corp1fundo varchar(15);
alter table configuracaocorcaixa add column if not exists corp1titulo varchar(15);
alter table configuracaocorcaixa add column if not exists corp1menu varchar(15);
alter table configuracaocorcaixa add column if not exists corp2fundo varchar(15);
alter table configuracaocorcaixa add column if not exists corp2titulo varchar(15);
alter table configuracaocorcaixa add column if not exists corp2campo varchar(15);
alter table configuracaocorcaixa add column if not exists corp3fundo varchar(15);
alter table configuracaocorcaixa add column if not exists corp3menu varchar(15);
alter table configuracaocorcaixa add column if not exists corpesquisaproduto varchar(15);
alter table configuracaocorcaixa add column if not exists corlistaproduto varchar(15);

-- The tills, with their status and current sale.
create table if not exists caixa (codcaixa serial primary key);
alter table caixa add column if not exists codmodeloserie integer;
alter table caixa add column if not exists numerocaixa varchar(4);
alter table caixa add column if not exists modelo varchar(30);
alter table caixa add column if not exists marca varchar(30);
alter table caixa add column if not exists codvenda varchar(15);
alter table caixa add column if not exists status varchar(50) default 'Livre';
alter table caixa add column if not exists modeloimpressoragaveta text;
alter table caixa add column if not exists portaimpressoragaveta text;
alter table caixa add column if not exists tamanhofontelistaprodutos integer;
alter table caixa add column if not exists negritofontelistaprodutos boolean default false;
alter table caixa add column if not exists diaaberto boolean default false;
alter table caixa add column if not exists datadiaaberto timestamp;
alter table caixa add column if not exists operadoraberto boolean default false;
alter table caixa add column if not exists codfuncionarioaberturadia integer;
alter table caixa add column if not exists dataultimaabertura date;
alter table caixa add column if not exists numeroloja varchar(4);
alter table caixa add column if not exists numeroserieimpressora varchar(30);
alter table caixa add column if not exists emcontigencia boolean default false;
alter table caixa add column if not exists datahoraentradacontigencia timestamp;
alter table caixa add column if not exists qtdemcontigencia integer default 0;
alter table caixa add column if not exists atualizarcontigencia boolean default false;
alter table caixa add column if not exists codmovimentoacumulado integer;
alter table caixa add column if not exists ip varchar(15);
alter table caixa add column if not exists pdvoffline boolean default false;
alter table caixa add column if not exists nomedb varchar(50);
alter table caixa add column if not exists restaurante boolean default false;
alter table caixa add column if not exists pdvcomandatouch boolean default false;
alter table caixa add column if not exists pdvusuariopadrao integer;
alter table caixa add column if not exists largura_item integer;
alter table caixa add column if not exists largura_codigo integer;
alter table caixa add column if not exists largura_descricao integer;
alter table caixa add column if not exists largura_quantidade integer;
alter table caixa add column if not exists largura_un integer;
alter table caixa add column if not exists largura_unitario integer;
alter table caixa add column if not exists largura_total integer;
alter table caixa add column if not exists sequenciadiaria integer default 0;
alter table caixa add column if not exists autoatendimento boolean default false;
alter table caixa add column if not exists largura_desconto integer;
alter table caixa add column if not exists largura_acrescimo integer;
alter table caixa add column if not exists codformapagamento integer;
alter table caixa add column if not exists retaguarda boolean default false;
alter table caixa add column if not exists ultimaatualizacao timestamp;
alter table caixa add column if not exists imprimircomprovantetef boolean default false;
alter table caixa add column if not exists datacadastro date;

-- Operator shifts.
create table if not exists movimentoacumulado (codmovimentoacumulado serial primary key);
alter table movimentoacumulado add column if not exists codcaixa integer;
alter table movimentoacumulado add column if not exists codfuncionario integer;
alter table movimentoacumulado add column if not exists datainicial timestamp;
alter table movimentoacumulado add column if not exists datafinal timestamp;
alter table movimentoacumulado add column if not exists saldofinal numeric(15,4);
alter table movimentoacumulado add column if not exists supervisor boolean default false;
alter table movimentoacumulado add column if not exists exportado boolean default false;

-- Sales.
create table if not exists venda (codvenda serial primary key);
alter table venda add column if not exists codmodeloserie integer;
alter table venda add column if not exists codvendedor integer;
alter table venda add column if not exists numeronf integer;
alter table venda add column if not exists codcaixa integer;
alter table venda add column if not exists codcfop integer;
alter table venda add column if not exists dataemisao date;
alter table venda add column if not exists datasaida date;
alter table venda add column if not exists horasaida varchar(8);
alter table venda add column if not exists tipo varchar(1);
alter table venda add column if not exists ecf varchar(4);
alter table venda add column if not exists valortotalproduto numeric(15,4);
alter table venda add column if not exists valortotalnf numeric(15,4);
alter table venda add column if not exists descontoacrescimoproduto numeric(15,4);
alter table venda add column if not exists trocovenda numeric(15,4);
alter table venda add column if not exists codcliente integer;
alter table venda add column if not exists informacaocomplementaradicional varchar(5000);
alter table venda add column if not exists totalibpt numeric(15,4);
alter table venda add column if not exists ccf integer;
alter table venda add column if not exists loja varchar(4);
alter table venda add column if not exists situacao varchar(10);
alter table venda add column if not exists codpedido integer;
alter table venda add column if not exists entrega boolean default false;
alter table venda add column if not exists cupomvinculadofp text;
alter table venda add column if not exists nuautorizacao text;
alter table venda add column if not exists inautorizacaosolicitacao varchar(30);
alter table venda add column if not exists autorizacaofp varchar(15);
alter table venda add column if not exists retornoconfirmacaofp varchar(30);
alter table venda add column if not exists mensagemretornofp text;
alter table venda add column if not exists codfarmaciapopular integer;
alter table venda add column if not exists cnfe integer;
alter table venda add column if not exists codoperador integer;
alter table venda add column if not exists cnpjcpf varchar(18);
alter table venda add column if not exists nome varchar(45);
alter table venda add column if not exists valorfrete numeric(15,4);
alter table venda add column if not exists trocosolidario boolean default false;
alter table venda add column if not exists codmovimentoacumulado integer;
alter table venda add column if not exists sequenciadiaria integer;
alter table venda add column if not exists versaoapp varchar(150);
alter table venda add column if not exists codpedidovenda integer;
alter table venda add column if not exists codvendaorigemcontigencia integer;
alter table venda add column if not exists codpromocao integer;
alter table venda add column if not exists qtdcupompromocao integer;
alter table venda add column if not exists qtdimpressaocupompromorecibo integer;

-- Items of the sales (statusatualizado true: cancelled).
create table if not exists produtovenda (codprodutovenda serial primary key);
alter table produtovenda add column if not exists codvenda integer;
alter table produtovenda add column if not exists codproduto integer;
alter table produtovenda add column if not exists sequencia integer;
alter table produtovenda add column if not exists codigobarra varchar(20);
alter table produtovenda add column if not exists quantidade numeric(15,4);
alter table produtovenda add column if not exists valorunitario numeric(15,4);
alter table produtovenda add column if not exists valortotal numeric(15,4);
alter table produtovenda add column if not exists statusatualizado boolean;
alter table produtovenda add column if not exists motivocancelamento text;
alter table produtovenda add column if not exists datahoracancelamento timestamp;
alter table produtovenda add column if not exists statusvisor varchar(10);

-- Payment lines of the sales.
create table if not exists pgtomovimentoecf (codpgtomovimentoecf serial primary key);
alter table pgtomovimentoecf add column if not exists codvenda integer;
alter table pgtomovimentoecf add column if not exists codformapagamento integer;
alter table pgtomovimentoecf add column if not exists formapagamento varchar(40);
alter table pgtomovimentoecf add column if not exists valorpago numeric(15,4);
alter table pgtomovimentoecf add column if not exists troco numeric(15,4);
alter table pgtomovimentoecf add column if not exists cancelado boolean not null default false;
alter table pgtomovimentoecf add column if not exists codrespostatef integer;
alter table pgtomovimentoecf add column if not exists codrespostatefcancelamento integer;

-- NFC-e of the sales.
create table if not exists nfce (codnfce serial primary key);
alter table nfce add column if not exists codvenda integer;
alter table nfce add column if not exists status text;
alter table nfce add column if not exists chnfe text;
alter table nfce add column if not exists nprot text;
alter table nfce add column if not exists xmotivo text;

-- SAT receipts of the sales.
create table if not exists xmlsat (codxmlsat serial primary key);
alter table xmlsat add column if not exists codvenda integer;
alter table xmlsat add column if not exists status text;
alter table xmlsat add column if not exists chaveacesso text;
alter table xmlsat add column if not exists codigoderetorno integer;

-- Restaurant tables.
create table if not exists mesa (codmesa serial primary key);
alter table mesa add column if not exists nome varchar(10);

-- Orders of tables and counters.
create table if not exists pedido (codpedido serial primary key);
alter table pedido add column if not exists codmesa integer;
alter table pedido add column if not exists codvenda integer;
alter table pedido add column if not exists datahoraabertura timestamp;
alter table pedido add column if not exists datahorafechamento timestamp;

-- Receivables.
create table if not exists contasareceber (codcontasareceber serial primary key);
alter table contasareceber add column if not exists codcliente integer;
alter table contasareceber add column if not exists datavencimento date;
alter table contasareceber add column if not exists datarecebido date;
alter table contasareceber add column if not exists valor numeric(15,4);
alter table contasareceber add column if not exists valorrecebido numeric(15,4) default 0;

-- Promotions.
create table if not exists promocao (codpromocao serial primary key);
alter table promocao add column if not exists descricao varchar(50);
alter table promocao add column if not exists tipopromocao text;
alter table promocao add column if not exists status boolean not null default false;
alter table promocao add column if not exists utilizavalorminimocupom boolean default false;
alter table promocao add column if not exists utilizaqtdminimaitem boolean default false;
alter table promocao add column if not exists valorminimocupom numeric(15,4);
alter table promocao add column if not exists qtdminimaitem numeric(15,4);
alter table promocao add column if not exists promoreciboumcupomparacadavalorminimo boolean default false;
alter table promocao add column if not exists imprimircupomacadaitem boolean default false;

-- Products of the promotions.
create table if not exists promocaoproduto (codpromocaoproduto serial primary key);
alter table promocaoproduto add column if not exists codpromocao integer;
alter table promocaoproduto add column if not exists codproduto integer;

-- Saved list layouts of the forms.
create table if not exists configuracaoformulario (codconfiguracaoformulario serial primary key);
alter table configuracaoformulario add column if not exists codfuncionario integer;
alter table configuracaoformulario add column if not exists formulario varchar(50);
alter table configuracaoformulario add column if not exists lista bytea;
alter table configuracaoformulario add column if not exists tamanhofonte integer;
alter table configuracaoformulario add column if not exists codigoultimaordenacao integer;

-- Look-ups the till runs on every item and sale.
create index if not exists idx_produtovenda_codvenda on produtovenda using btree (codvenda);
create index if not exists idx_pgtomovimentoecf_codvenda on pgtomovimentoecf using btree (codvenda);
create index if not exists idx_nfce_codvenda on nfce using btree (codvenda);
create index if not exists idx_venda_caixa_emissao on venda using btree (codcaixa, dataemisao);
create index if not exists idx_codigobarra_codproduto on codigobarra using btree (codproduto);
create index if not exists idx_codigobarra_upper on codigobarra using btree (upper(codigobarra));
