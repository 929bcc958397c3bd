-- Sales orders taken in the back office or the apps (pedidovenda), their items and the view of their
-- payments; the rules the database applies to their writes.

alter table pedidovenda add column if not exists idnuvem integer;
alter table pedidovenda add column if not exists codpedidoweb integer;
alter table pedidovenda add column if not exists pedidoexportadonuvem boolean default false;
alter table pedidovenda add column if not exists codcliente integer;
alter table pedidovenda add column if not exists codvendedor integer;
alter table pedidovenda add column if not exists tipo varchar(1);
alter table pedidovenda add column if not exists status varchar(2);
alter table pedidovenda add column if not exists condicional varchar(1) default 'N';
alter table pedidovenda add column if not exists dataentrega date;
alter table pedidovenda add column if not exists datapedido date;
alter table pedidovenda add column if not exists horapedido time;
alter table pedidovenda add column if not exists valortotalprodutos numeric(15,4);
alter table pedidovenda add column if not exists acrescimo numeric(15,2);
alter table pedidovenda add column if not exists desconto numeric(15,2);
alter table pedidovenda add column if not exists valortotalpedido numeric(15,4);
alter table pedidovenda add column if not exists observacao varchar(255);
alter table pedidovenda add column if not exists faturamento varchar(10) default '0';
alter table pedidovenda add column if not exists stpedido boolean default false;
alter table pedidovenda add column if not exists tipobonificacaoapp boolean default false;
alter table pedidovenda add column if not exists qtdproduto integer;
alter table pedidovenda add column if not exists qtdtotal double precision;
alter table pedidovenda add column if not exists valorst numeric(15,4);
alter table pedidovenda add column if not exists descontoporcentagem numeric(10,4);
alter table pedidovenda add column if not exists acrescimoporcentagem numeric(10,4);
alter table pedidovenda add column if not exists codformapagamento integer;
alter table pedidovenda add column if not exists contagem boolean default false;
alter table pedidovenda add column if not exists idapp integer;
alter table pedidovenda add column if not exists imei varchar(200);
alter table pedidovenda add column if not exists created_at timestamp default date_trunc('second', now());
alter table pedidovenda add column if not exists updated_at timestamp default date_trunc('second', now());
alter table pedidovenda add column if not exists entrega boolean default false;
alter table pedidovenda add column if not exists taxadeentrega double precision;
alter table pedidovenda add column if not exists codcupomdesconto integer;
alter table pedidovenda add column if not exists valorcupomdesconto double precision;
alter table pedidovenda add column if not exists prontaentrega boolean;
alter table pedidovenda add column if not exists descontoacrescimo numeric(15,2) default 0;
alter table pedidovenda add column if not exists total_deb_cred double precision;
alter table pedidovenda add column if not exists estadoordemservico varchar(30);
-- The importing sale's number as text, as the back office writes it.
alter table pedidovenda alter column numeronfecf type varchar(10) using numeronfecf::varchar(10);
create index if not exists idx_pedidovenda_numeronfecf on pedidovenda using btree (numeronfecf);
create index if not exists idx_pedidovenda_datapedido on pedidovenda using btree (datapedido);

alter table produtopedidovenda add column if not exists codprodutopedidovenda serial;
create unique index if not exists idx_produtopedidovenda_codprodutopedidovenda
  on produtopedidovenda using btree (codprodutopedidovenda);
alter table produtopedidovenda add column if not exists quantidade numeric(15,3);
alter table produtopedidovenda add column if not exists outros integer default 0;
alter table produtopedidovenda add column if not exists valorunitario numeric(15,4);
alter table produtopedidovenda add column if not exists valortotal numeric(15,4);
alter table produtopedidovenda add column if not exists descontoitem numeric(15,2);
alter table produtopedidovenda add column if not exists descontoitemporcentagem numeric(10,4);
alter table produtopedidovenda add column if not exists acrescimoitem numeric(15,2);
alter table produtopedidovenda add column if not exists acrescimoitemporcentagem numeric(10,4);
alter table produtopedidovenda add column if not exists valorst numeric(15,2);
alter table produtopedidovenda add column if not exists observacaoitem varchar(1000);
alter table produtopedidovenda add column if not exists precoalterado boolean default false;
alter table produtopedidovenda add column if not exists imei varchar(200);
alter table produtopedidovenda add column if not exists sequenciaapp integer;
alter table produtopedidovenda add column if not exists qtdbonificacao numeric(10,4);
alter table produtopedidovenda add column if not exists quantidadeproduto double precision;
alter table produtopedidovenda add column if not exists codbaixarnoestoque integer;
alter table produtopedidovenda add column if not exists unitariooriginal double precision;
alter table produtopedidovenda add column if not exists deb_cred double precision;
alter table produtopedidovenda add column if not exists cancelado boolean default false;
alter table produtopedidovenda add column if not exists statuspedido varchar(2);

alter table produto add column if not exists naoimportarprodutopedidopdv boolean default false;

-- One line per payment of an order; an order without payments gives one line from its header.
create or replace view rel_pagamento_pedidovenda as
select l.codpedidovenda, l.datapedido, l.dataentrega, l.status, l.valortotalpedido, fp.descricao,
       l.codformapagamento, l.valorpagamento, l.troco, l.pagamentoliquido,
       sum(l.pagamentoliquido) over (partition by l.codpedidovenda) as total_pago,
       coalesce(fp.nomepagamentonfce, '') as nomepagamentonfce
from (
  select pv.codpedidovenda, pv.datapedido, pv.dataentrega, pv.status,
         coalesce(pv.valortotalpedido, 0) as valortotalpedido,
         case when coalesce(pg.codpgtopedidovenda, 0) > 0 then pg.codformapagamento
              else pv.codformapagamento end as codformapagamento,
         case when coalesce(pg.codpgtopedidovenda, 0) > 0 then coalesce(pg.valorpagamento, 0)
              else coalesce(pv.valortotalpedido, 0) end as valorpagamento,
         case when coalesce(pg.codpgtopedidovenda, 0) > 0 then coalesce(pg.troco, 0) else 0 end as troco,
         case when coalesce(pg.codpgtopedidovenda, 0) > 0
              then coalesce(pg.valorpagamento, 0) - coalesce(pg.troco, 0)
              else coalesce(pv.valortotalpedido, 0) end as pagamentoliquido
  from pedidovenda pv
  left join pgtopedidovenda pg on pg.codpedidovenda = pv.codpedidovenda
) l
left join formapagamento fp on fp.codformapagamento = l.codformapagamento;

create or replace function pedidovenda_updated_at() returns trigger language plpgsql as $$
begin
  new.updated_at := date_trunc('second', now());
  return new;
end $$;
drop trigger if exists tg_pedidovenda_updated_at on pedidovenda;
create trigger tg_pedidovenda_updated_at before update on pedidovenda
  for each row execute function pedidovenda_updated_at();

create or replace function pedidovenda_status_itens() returns trigger language plpgsql as $$
begin
  if tg_op = 'INSERT' or new.status is distinct from old.status then
    update produtopedidovenda set statuspedido = new.status where codpedidovenda = new.codpedidovenda;
  end if;
  return null;
end $$;
drop trigger if exists tg_pedidovenda_status_itens on pedidovenda;
create trigger tg_pedidovenda_status_itens after insert or update on pedidovenda
  for each row execute function pedidovenda_status_itens();

-- An order on credit is closed only with receivables for each of its payments on credit.
create or replace function pedidovenda_valida_prazo() returns trigger language plpgsql as $$
begin
  if new.status = 'F' and new.tipo = 'P' and (tg_op = 'INSERT' or old.status is distinct from 'F') then
    if exists (select 1 from pgtopedidovenda pg where pg.codpedidovenda = new.codpedidovenda) then
      if exists (select 1 from pgtopedidovenda pg
                 join formapagamento fp on fp.codformapagamento = pg.codformapagamento
                 where pg.codpedidovenda = new.codpedidovenda and fp.tipotratamento = 'À Prazo'
                   and not exists (select 1 from contasareceber cr
                                   where cr.codpgtopedidovenda = pg.codpgtopedidovenda)) then
        raise exception 'Pedido a prazo nao pode ser fechado sem parcelas para todos os pagamentos a prazo.';
      end if;
    elsif exists (select 1 from formapagamento fp
                  where fp.codformapagamento = new.codformapagamento and fp.tipotratamento = 'À Prazo')
          and not exists (select 1 from contasareceber cr where cr.codpedidovenda = new.codpedidovenda) then
      raise exception 'Pedido a prazo nao pode ser fechado sem parcelas a receber.';
    end if;
  end if;
  return new;
end $$;
drop trigger if exists tg_pedidovenda_valida_prazo on pedidovenda;
create trigger tg_pedidovenda_valida_prazo before insert or update on pedidovenda
  for each row execute function pedidovenda_valida_prazo();
