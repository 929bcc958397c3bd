-- Sale operations: exchange coupons, cheques of payment lines, the order, delivery and order-sale columns
-- a sale is linked by, and the order-sale's payments.

create table if not exists cupomdetroca (codcupomdetroca serial primary key);
alter table cupomdetroca add column if not exists codvenda integer;
alter table cupomdetroca add column if not exists cpfcupomdetroca varchar(18);
alter table cupomdetroca add column if not exists data date;
alter table cupomdetroca add column if not exists status varchar(40) default 'Não Utilizado';
alter table cupomdetroca add column if not exists codpgtomovimentoecf integer;
alter table cupomdetroca add column if not exists codproduto integer;
alter table cupomdetroca add column if not exists sequencia integer;
create index if not exists idx_cupomdetroca_codpgtomovimentoecf on cupomdetroca using btree (codpgtomovimentoecf);

create table if not exists cheque (codcheque serial primary key);
alter table cheque add column if not exists codvenda integer;
alter table cheque add column if not exists codpgtomovimentoecf integer;
alter table cheque add column if not exists valor numeric(15,2);
create index if not exists idx_cheque_codpgtomovimentoecf on cheque using btree (codpgtomovimentoecf);

create table if not exists entrega (codentrega serial primary key);
alter table entrega add column if not exists codvenda integer;
create index if not exists idx_entrega_codvenda on entrega using btree (codvenda);

alter table produtopedido add column if not exists situacao varchar(20) default 'Válido';
alter table produtoentrega add column if not exists cancelado boolean not null default false;

create table if not exists pedidovenda (codpedidovenda serial primary key);
alter table pedidovenda add column if not exists codvenda integer;
alter table pedidovenda add column if not exists numeronfecf integer;
create index if not exists idx_pedidovenda_codvenda on pedidovenda using btree (codvenda);

create table if not exists produtopedidovenda (sequencia serial primary key);
alter table produtopedidovenda add column if not exists codpedidovenda integer;
alter table produtopedidovenda add column if not exists codproduto integer;
create index if not exists idx_produtopedidovenda_codpedidovenda on produtopedidovenda using btree (codpedidovenda);

create table if not exists pgtopedidovenda (codpgtopedidovenda serial primary key);
alter table pgtopedidovenda add column if not exists codpedidovenda integer;
alter table pgtopedidovenda add column if not exists codformapagamento integer;
alter table pgtopedidovenda add column if not exists valorpagamento double precision;
alter table pgtopedidovenda add column if not exists troco double precision;
create index if not exists idx_pgtopedidovenda_codpedidovenda on pgtopedidovenda using btree (codpedidovenda);
