-- Customer details of the registration and picker lists, customer styles and types, the approximate tax
-- table's other rates and the rows that hang on a receivable.

alter table cidade add column if not exists exterior boolean not null default false;

alter table cliente add column if not exists observacao varchar(255);
alter table cliente add column if not exists datacadastro date default current_date;
alter table cliente add column if not exists nascimento date;
alter table cliente add column if not exists codigoficha integer;
alter table cliente add column if not exists orgaoemissor varchar(5);
alter table cliente add column if not exists ufexpeditor varchar(2);
alter table cliente add column if not exists diafixoareceber integer;
alter table cliente add column if not exists codestilocliente integer;
alter table cliente add column if not exists codtipocliente integer;
create index if not exists cliente_codigoficha on cliente (codigoficha);

-- Customer styles and types, offered by the registration window.
create table if not exists estilocliente (codestilocliente serial primary key);
alter table estilocliente add column if not exists descricao varchar(100);

create table if not exists tipocliente (codtipocliente serial primary key);
alter table tipocliente add column if not exists descricao varchar(100);

-- The rest of the approximate tax table's columns (the table and its NCM index come with the sale step).
alter table ibpt add column if not exists ex varchar(3);
alter table ibpt add column if not exists tipo integer;
alter table ibpt add column if not exists descricao text;
alter table ibpt add column if not exists aliqimportado numeric(15,4);
alter table ibpt add column if not exists aliqestadual numeric(15,4);
alter table ibpt add column if not exists aliqmunicipal numeric(15,4);

create index if not exists contasareceber_codcliente on contasareceber (codcliente);

-- Rows that hang on a receivable: account movements, cash-book and bank rows, payments and settlement
-- receipts.
create table if not exists movimentoplanoconta (codmovimentoplanoconta serial primary key);
alter table movimentoplanoconta add column if not exists codcontasareceber integer;
alter table movimentoplanoconta add column if not exists codplanoconta integer;
alter table movimentoplanoconta add column if not exists data date;
alter table movimentoplanoconta add column if not exists valor numeric(15,4);
create index if not exists movimentoplanoconta_codcontasareceber on movimentoplanoconta (codcontasareceber);

create table if not exists livrocaixabanco (codlivrocaixabanco serial primary key);
alter table livrocaixabanco add column if not exists codcontasareceber integer;
alter table livrocaixabanco add column if not exists data date;
alter table livrocaixabanco add column if not exists historico text;
alter table livrocaixabanco add column if not exists valor numeric(15,4);
create index if not exists livrocaixabanco_codcontasareceber on livrocaixabanco (codcontasareceber);

create table if not exists pgtocontasareceber (codpgtocontasareceber serial primary key);
alter table pgtocontasareceber add column if not exists codcontasareceber integer;
alter table pgtocontasareceber add column if not exists data date;
alter table pgtocontasareceber add column if not exists valor numeric(15,4);
create index if not exists pgtocontasareceber_codcontasareceber on pgtocontasareceber (codcontasareceber);

create table if not exists reciboquitacao (codreciboquitacao serial primary key);
alter table reciboquitacao add column if not exists codcontasareceber integer;
alter table reciboquitacao add column if not exists data date;
alter table reciboquitacao add column if not exists valor numeric(15,4);
create index if not exists reciboquitacao_codcontasareceber on reciboquitacao (codcontasareceber);
