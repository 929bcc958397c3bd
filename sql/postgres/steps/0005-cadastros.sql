-- Registers the till reads: emitter, employees, customers, products, forms of payment.

-- Cities of the addresses.
create table if not exists cidade (codcidade serial primary key);
alter table cidade add column if not exists codigomunicipio integer;
alter table cidade add column if not exists nomecidade varchar(41);
alter table cidade add column if not exists uf varchar(2);

-- Tax regimes of the emitter.
create table if not exists regimetributario (codregime serial primary key);
alter table regimetributario add column if not exists nomeregime text;

-- The issuing company.
create table if not exists emitente (codemitente serial primary key);
alter table emitente add column if not exists cnpjcpf varchar(18);
alter table emitente add column if not exists inscricaoestadualrg text;
alter table emitente add column if not exists razaosocial text;
alter table emitente add column if not exists nomefantasia text;
alter table emitente add column if not exists telefone text;
alter table emitente add column if not exists cep text;
alter table emitente add column if not exists logradouro text;
alter table emitente add column if not exists numero text;
alter table emitente add column if not exists complemento text;
alter table emitente add column if not exists bairro text;
alter table emitente add column if not exists inscricaomunicipal text;
alter table emitente add column if not exists codcidade integer;
alter table emitente add column if not exists codregime integer;
alter table emitente add column if not exists farmacia boolean default false;

-- Employees and till users.
create table if not exists funcionario (codfuncionario serial primary key);
alter table funcionario add column if not exists usuario text;
alter table funcionario add column if not exists senha text;
alter table funcionario add column if not exists nome varchar(41);
alter table funcionario add column if not exists pdvf8ultimapesquisa integer;
alter table funcionario add column if not exists pdvf8ultimaordenacao integer;
alter table funcionario add column if not exists administrador boolean default false;
alter table funcionario add column if not exists inativo boolean not null default false;
alter table funcionario add column if not exists tipousuario text default 'Geral';

-- Sellers.
create table if not exists vendedor (codvendedor serial primary key);
alter table vendedor add column if not exists nome varchar(41);

-- Customers.
create table if not exists cliente (codcliente serial primary key);
alter table cliente add column if not exists cnpjcpf varchar(18);
alter table cliente add column if not exists razaosocialnome varchar(65);
alter table cliente add column if not exists telefone varchar(14);
alter table cliente add column if not exists cep varchar(9);
alter table cliente add column if not exists logradouro varchar(41);
alter table cliente add column if not exists numero text;
alter table cliente add column if not exists complemento varchar(40);
alter table cliente add column if not exists bairro varchar(41);
alter table cliente add column if not exists codcidade integer;
alter table cliente add column if not exists inativo boolean not null default false;
alter table cliente add column if not exists email varchar(1000);
alter table cliente add column if not exists permitirvenderaprazo boolean default false;
alter table cliente add column if not exists verificalimitepdv boolean default false;
alter table cliente add column if not exists limite numeric(15,4);
alter table cliente add column if not exists limitecalculado numeric(15,4);
alter table cliente add column if not exists solicitasenhaprazo boolean default false;
alter table cliente add column if not exists senhaprazo varchar(10);

-- Units of measure.
create table if not exists unidademedida (codunidademedida serial primary key);
alter table unidademedida add column if not exists nomenclatura varchar(10);
alter table unidademedida add column if not exists vendafracionada boolean default false;

-- Products.
create table if not exists produto (codproduto serial primary key);
alter table produto add column if not exists descricao varchar(120);
alter table produto add column if not exists unidademedida varchar(10);
alter table produto add column if not exists quantidade numeric(15,4);
alter table produto add column if not exists comissao numeric(15,4);
alter table produto add column if not exists preco numeric(15,4);
alter table produto add column if not exists precorevenda numeric(15,4);
alter table produto add column if not exists precorevista numeric(15,4);
alter table produto add column if not exists ipi numeric(15,4);
alter table produto add column if not exists peso numeric(15,4);
alter table produto add column if not exists cst varchar(3);
alter table produto add column if not exists cti varchar(3);
alter table produto add column if not exists cf varchar(10);
alter table produto add column if not exists iat varchar(1);
alter table produto add column if not exists ippt varchar(1);
alter table produto add column if not exists ncm varchar(10);
alter table produto add column if not exists aliquotaicms numeric(15,4);
alter table produto add column if not exists hash varchar(45);
alter table produto add column if not exists inativo boolean not null default false;
alter table produto add column if not exists codalternativoa varchar(50);
alter table produto add column if not exists codalternativob varchar(50);
alter table produto add column if not exists codalternativoc varchar(50);
alter table produto add column if not exists classe text;
alter table produto add column if not exists tipo text;
alter table produto add column if not exists solicitarprecovendapdv boolean default false;
alter table produto add column if not exists registraritenscompostoindividualmente boolean default false;
alter table produto add column if not exists quantidademaxima numeric(15,4);
alter table produto add column if not exists exibirautoatendimento boolean not null default false;
alter table produto add column if not exists fotonobanco bytea;
alter table produto add column if not exists posicao integer;

-- Bar codes of the products.
create table if not exists codigobarra (codcodigobarra serial primary key);
alter table codigobarra add column if not exists codproduto integer;
alter table codigobarra add column if not exists codigobarra varchar(20);
alter table codigobarra add column if not exists fatorbaixa integer;
alter table codigobarra add column if not exists indicedesconto numeric(15,4);
alter table codigobarra add column if not exists campo1 varchar(50);

-- Recipes: source products of a final product.
create table if not exists produtoorigemfinal (codprodutoorigemfinal serial primary key);
alter table produtoorigemfinal add column if not exists codprodutoorigem integer;
alter table produtoorigemfinal add column if not exists codprodutofinal integer;
alter table produtoorigemfinal add column if not exists quantidade numeric(15,4);
alter table produtoorigemfinal add column if not exists precoreceita numeric(15,4);

-- Fiscal operation codes.
create table if not exists cfop (codcfop serial primary key);
alter table cfop add column if not exists codigo integer;

-- Tax rates of the fiscal printer era.
create table if not exists aliquotaecf (codaliquotaecf serial primary key);
alter table aliquotaecf add column if not exists codcfopsaida integer;

-- Chart of accounts.
create table if not exists planoconta (codplanoconta serial primary key);
alter table planoconta add column if not exists descicao text;

-- Fiscal model and series of the tills.
create table if not exists modeloserie (codmodeloserie serial primary key);
alter table modeloserie add column if not exists modelo varchar(2);
alter table modeloserie add column if not exists serie varchar(3);

-- Forms of payment.
create table if not exists formapagamento (codformapagamento serial primary key);
alter table formapagamento add column if not exists descricao varchar(40);
alter table formapagamento add column if not exists intervalo integer;
alter table formapagamento add column if not exists parcelas integer;
alter table formapagamento add column if not exists diasprimeiracobranca integer;
alter table formapagamento add column if not exists valoracrescimo numeric(15,4);
alter table formapagamento add column if not exists porcentagemacrescimo numeric(15,4);
alter table formapagamento add column if not exists valordesconto numeric(15,4);
alter table formapagamento add column if not exists porcentagemdesconto numeric(15,4);
alter table formapagamento add column if not exists viaadicional integer;
alter table formapagamento add column if not exists baixarlimite boolean default false;
alter table formapagamento add column if not exists vendasemcadastro boolean default false;
alter table formapagamento add column if not exists vendacomimpedimento boolean default false;
alter table formapagamento add column if not exists ecf boolean default false;
alter table formapagamento add column if not exists contasreceber boolean default false;
alter table formapagamento add column if not exists cheque boolean default false;
alter table formapagamento add column if not exists cartao boolean default false;
alter table formapagamento add column if not exists vinculado boolean default false;
alter table formapagamento add column if not exists tef boolean default false;
alter table formapagamento add column if not exists comissao numeric(15,4);
alter table formapagamento add column if not exists codplanodecontascaixa integer;
alter table formapagamento add column if not exists contasapagar boolean default false;
alter table formapagamento add column if not exists pdvfpzlivrocaixa boolean default false;
alter table formapagamento add column if not exists cartaopos boolean default false;
alter table formapagamento add column if not exists pdvlivrocaixa boolean default false;
alter table formapagamento add column if not exists codplanocontasaidaretaguarda integer;
alter table formapagamento add column if not exists codplanocontaentradaretaguarda integer;
alter table formapagamento add column if not exists tipotratamento text;
alter table formapagamento add column if not exists codplanocontoreducaoz integer;
alter table formapagamento add column if not exists qtdparcelasaprazo integer;
alter table formapagamento add column if not exists geramovimentacaocartaoavista boolean default false;
alter table formapagamento add column if not exists geramovimentacaocartaoaprazo boolean default false;
alter table formapagamento add column if not exists vinculopgtocheque boolean default false;
alter table formapagamento add column if not exists taxaadm numeric(15,4);
alter table formapagamento add column if not exists intervaloextenso boolean default false;
alter table formapagamento add column if not exists permitetroco boolean default false;
alter table formapagamento add column if not exists naopermiteprecopromocao boolean default false;
alter table formapagamento add column if not exists naofecharpedidoautomaticamente boolean default false;
alter table formapagamento add column if not exists nomepagamentonfce varchar(60);
alter table formapagamento add column if not exists troca boolean default false;
alter table formapagamento add column if not exists numerodocartao boolean default false;
alter table formapagamento add column if not exists pdvcontasareceberdireto boolean default false;
alter table formapagamento add column if not exists enviarquitacaolivrocaixa boolean default false;
alter table formapagamento add column if not exists crttef integer;
alter table formapagamento add column if not exists chavepix varchar(100);
alter table formapagamento add column if not exists exibirqrcodenatela boolean default false;
alter table formapagamento add column if not exists posicao integer;
alter table formapagamento add column if not exists exibirpdv boolean not null default false;
alter table formapagamento add column if not exists abrirgaveta boolean not null default false;
