-- Promotions applied before payment: the rules of each kind, the forms of payment of a promotion, the
-- customers they reach, and the promotion feed's current promotions with what they gave a sale.
alter table promocao add column if not exists clienteprecorevenda boolean default false;
alter table promocao add column if not exists promocaovinculadaaocliente boolean default false;
alter table promocao add column if not exists utilizarformapagamentopromocao boolean default false;
alter table promocao add column if not exists quantidadeatingir numeric(15,4) default 0;
alter table promocao add column if not exists descontoaoatingir numeric(15,4) default 0;

alter table promocaoproduto add column if not exists quantidademinima numeric(15,4) default 0;
alter table promocaoproduto add column if not exists qtdmaximaporquantidade numeric(15,4) default 0;
alter table promocaoproduto add column if not exists precopromocao numeric(15,4) default 0;
alter table promocaoproduto add column if not exists validade date;
alter table promocaoproduto add column if not exists leve numeric(15,4) default 0;
alter table promocaoproduto add column if not exists pague numeric(15,4) default 0;
alter table promocaoproduto add column if not exists maximo numeric(15,4) default 0;
alter table promocaoproduto add column if not exists quantidadeatingir numeric(15,4) default 0;
alter table promocaoproduto add column if not exists valordescontoaoatingir numeric(15,4) default 0;
create index if not exists idx_promocaoproduto_codproduto on promocaoproduto (codproduto);
create index if not exists idx_promocaoproduto_codpromocao on promocaoproduto (codpromocao);

create table if not exists promocaopagamento (codpromocaopagamento serial primary key);
alter table promocaopagamento add column if not exists codpromocao integer;
alter table promocaopagamento add column if not exists codpagamento integer;
create index if not exists idx_promocaopagamento_codpromocao on promocaopagamento (codpromocao);

alter table cliente add column if not exists codpromocao integer;
alter table cliente add column if not exists tiporevenda boolean default false;

alter table venda add column if not exists scanntech_promocaoativa boolean default false;
alter table venda add column if not exists scanntech_desconto numeric(15,4) default 0;

create table if not exists promocaoscanntech (id integer primary key);
alter table promocaoscanntech add column if not exists titulo text;
alter table promocaoscanntech add column if not exists descricao text;
alter table promocaoscanntech add column if not exists tipo text;
alter table promocaoscanntech add column if not exists autor text;
alter table promocaoscanntech add column if not exists datainicio date;
alter table promocaoscanntech add column if not exists datafim date;
alter table promocaoscanntech add column if not exists jsonpromocao text;
alter table promocaoscanntech add column if not exists quantidademaxima integer;
alter table promocaoscanntech add column if not exists status text;
