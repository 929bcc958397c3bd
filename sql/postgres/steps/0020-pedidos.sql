-- Orders of tables and comandas, deliveries and counter orders, their items and partial payments, the
-- views the table records read, and the triggers the order rows rely on.

-- Tables and comandas.
alter table mesa add column if not exists status varchar(20);
alter table mesa add column if not exists nomecliente varchar(100);
alter table mesa add column if not exists fecharmesa boolean default false;
alter table mesa add column if not exists codpedido integer default null;
alter table mesa add column if not exists dataultimoitem timestamp without time zone;
alter table mesa add column if not exists telefonecliente varchar(14);
alter table mesa add column if not exists nomecliente2 varchar(100);
alter table mesa add column if not exists resumopedido boolean default false;
alter table mesa add column if not exists numerocartao varchar(20);

-- Orders of the tables and comandas.
alter table pedido add column if not exists acrescimo double precision;
alter table pedido add column if not exists acrescimopedido double precision;
alter table pedido add column if not exists cancelado boolean default false;
alter table pedido add column if not exists codvendedor integer;
alter table pedido add column if not exists dataemisao date default current_date;
alter table pedido alter column datahoraabertura set default now();
alter table pedido add column if not exists datasaida date default current_date;
alter table pedido add column if not exists descontopedido double precision;
alter table pedido add column if not exists exportado boolean default false;
alter table pedido add column if not exists fechado boolean default false;
alter table pedido add column if not exists horasaida varchar(5) default to_char(now(), 'HH24:MI');
alter table pedido add column if not exists localizacao varchar(10);
alter table pedido add column if not exists numpessoas integer;
alter table pedido add column if not exists troco double precision;
alter table pedido add column if not exists valortotalcomissao double precision;
alter table pedido add column if not exists valortotalnf double precision;
alter table pedido add column if not exists valortotalproduto double precision;
alter table pedido add column if not exists valortotalprod double precision;
alter table pedido add column if not exists zerarcomissao boolean default false;
alter table pedido add column if not exists valortotalgeral double precision;
alter table pedido add column if not exists situacao varchar(100);
alter table pedido add column if not exists motivocancelamentopedido varchar(255);
alter table pedido add column if not exists nomemesacliente varchar(100);
alter table pedido add column if not exists codcliente integer;
alter table pedido add column if not exists cnpjcpf varchar(18) default '';
alter table pedido add column if not exists codcupomdesconto integer;
alter table pedido add column if not exists valorcupomdesconto double precision;
alter table pedido add column if not exists telefonecliente varchar(14);
alter table pedido add column if not exists qtdrodizio integer;
alter table pedido add column if not exists nomecliente2 varchar(100);
alter table pedido add column if not exists codformapagamento integer;
alter table pedido add column if not exists valortotalpago double precision;
create index if not exists idx_pedido_codvenda on pedido using btree (codvenda);

-- Items of the table orders.
alter table produtopedido alter column situacao type varchar(13);
alter table produtopedido add column if not exists acrescimo double precision;
alter table produtopedido add column if not exists codmesaorigem integer;
alter table produtopedido add column if not exists codprodutopedido integer;
alter table produtopedido add column if not exists codvendedor integer;
alter table produtopedido add column if not exists datahoraimpressao timestamp without time zone;
alter table produtopedido add column if not exists datahorainsercao timestamp without time zone default now();
alter table produtopedido add column if not exists desconto double precision;
alter table produtopedido add column if not exists imei varchar(200);
alter table produtopedido add column if not exists observacoes varchar(2000);
alter table produtopedido add column if not exists prioridade varchar(1) default '0';
alter table produtopedido add column if not exists referencia varchar(100);
alter table produtopedido add column if not exists sequenciaapp integer;
alter table produtopedido add column if not exists totalproduto double precision;
alter table produtopedido add column if not exists valortotal double precision;
alter table produtopedido add column if not exists valorunitario double precision;
alter table produtopedido add column if not exists sequenciaacrescimo integer default 0;
alter table produtopedido add column if not exists impressao varchar(1);
alter table produtopedido add column if not exists motivocancelamento varchar(200);
alter table produtopedido add column if not exists rodizio boolean default false;
alter table produtopedido add column if not exists versaoapp varchar(20);
alter table produtopedido add column if not exists seq_principal_adicional integer default 0;
alter table produtopedido add column if not exists liberado boolean default false;
alter table produtopedido add column if not exists historico_impressao text;
alter table produtopedido add column if not exists statusprodutoproducao text;

-- Deliveries and counter orders.
create sequence if not exists entrega_sequencia_seq;
alter table entrega add column if not exists sequencia integer;
alter table entrega alter column sequencia set default nextval('entrega_sequencia_seq');
alter sequence entrega_sequencia_seq owned by entrega.sequencia;
alter table entrega add column if not exists codcliente integer;
alter table entrega add column if not exists codcaixa integer;
alter table entrega add column if not exists codmovimentoacumulado integer;
alter table entrega add column if not exists codmovimentoapp integer;
alter table entrega add column if not exists codpedidoapp integer;
alter table entrega add column if not exists uuid varchar(36) default '';
alter table entrega add column if not exists motivocancelamento varchar(255);
alter table entrega add column if not exists sequenciadiariabalcao integer;
alter table entrega add column if not exists sequenciadiariaentrega integer;
alter table entrega add column if not exists datahorafechamento timestamp without time zone default null;
alter table entrega add column if not exists datahorasolicitacao timestamp without time zone default now();
alter table entrega add column if not exists ficha boolean default false;
alter table entrega add column if not exists fichaapp boolean default false;
alter table entrega add column if not exists ingressoapp boolean default false;
alter table entrega add column if not exists imei varchar(200);
alter table entrega add column if not exists observacoes varchar(500);
alter table entrega add column if not exists status varchar(20);
alter table entrega add column if not exists etapa varchar(20) default 'EM_PREPARO';
alter table entrega add column if not exists datahoraetapa timestamp without time zone default now();
alter table entrega add column if not exists codintegracao integer;
alter table entrega add column if not exists taxaentrega double precision;
alter table entrega add column if not exists taxatotalgeral double precision;
alter table entrega add column if not exists tipo varchar(15);
alter table entrega add column if not exists totalprodutos double precision;
alter table entrega add column if not exists troco double precision default 0;
alter table entrega add column if not exists codfuncionario integer;
alter table entrega add column if not exists acrescimoentrega double precision default 0;
alter table entrega add column if not exists descontoentrega double precision default 0;
alter table entrega add column if not exists datautilizacao date default current_date;
alter table entrega add column if not exists codcupomdesconto integer;
alter table entrega add column if not exists valorcupomdesconto double precision;
alter table entrega add column if not exists codpolling integer;
alter table entrega add column if not exists codfuncionarioentrega integer;
create index if not exists idx_entrega_uuid on entrega using btree (uuid);
create index if not exists idx_entrega_datahorafechamento on entrega using btree (datahorafechamento);
create index if not exists idx_entrega_fechada_sem_venda on entrega using btree (datahorasolicitacao)
  where status = 'Fechada' and (codvenda is null or codvenda = 0);

-- Items of the deliveries.
alter table produtoentrega add column if not exists codapp integer;
alter table produtoentrega add column if not exists imei varchar(200);
alter table produtoentrega add column if not exists impressao varchar(1);
alter table produtoentrega add column if not exists observacoes varchar(5000);
alter table produtoentrega add column if not exists sequenciaacrescimo integer default 0;
alter table produtoentrega add column if not exists sequenciaapp integer;
alter table produtoentrega add column if not exists valortotal double precision;
alter table produtoentrega add column if not exists valorunitario double precision;
alter table produtoentrega add column if not exists codpedidoapp integer;
alter table produtoentrega add column if not exists uuid varchar(36) default '';
alter table produtoentrega add column if not exists datahorainsercao timestamp without time zone default now();
alter table produtoentrega add column if not exists datahora_validade timestamp without time zone default null;
alter table produtoentrega add column if not exists seq_principal_adicional integer default 0;
alter table produtoentrega add column if not exists evento_local varchar(80) not null default '';
alter table produtoentrega add column if not exists evento_horario varchar(20) not null default '';
alter table produtoentrega add column if not exists evento_setor varchar(60) not null default '';
alter table produtoentrega add column if not exists evento_codigo_prefixo varchar(8) not null default '';
alter table produtoentrega add column if not exists evento_data timestamp;
create index if not exists idx_produtoentrega_uuid on produtoentrega using btree (uuid);
create index if not exists idx_produtoentrega_seq_principal_adicional on produtoentrega
  using btree (codentrega, seq_principal_adicional) where seq_principal_adicional > 0;

-- Partial payments of table orders and deliveries.
create table if not exists pagamentoparcial (codpagamentoparcial serial primary key);
alter table pagamentoparcial add column if not exists codpedido integer;
alter table pagamentoparcial add column if not exists codformapagamento integer;
alter table pagamentoparcial add column if not exists valorpago numeric(15,2);
alter table pagamentoparcial add column if not exists nomepagador varchar(15);
alter table pagamentoparcial add column if not exists descformapgto varchar(50);
alter table pagamentoparcial add column if not exists horapagamento time without time zone;
alter table pagamentoparcial add column if not exists troco numeric(15,2) default 0;
alter table pagamentoparcial add column if not exists codentrega integer;
alter table pagamentoparcial add column if not exists datahorainsercao timestamp without time zone default now();
alter table pagamentoparcial add column if not exists cancelado boolean default false;
alter table pagamentoparcial add column if not exists codmovimentoacumulado integer;
alter table pagamentoparcial add column if not exists codcaixa integer;
alter table pagamentoparcial add column if not exists imei varchar(200);
alter table pagamentoparcial add column if not exists codapp integer;
alter table pagamentoparcial add column if not exists uuid varchar(36) default '';
alter table pagamentoparcial add column if not exists codmovimentoapp integer;
alter table pagamentoparcial add column if not exists pay_cnpj text;
alter table pagamentoparcial add column if not exists pay_bandeira text;
alter table pagamentoparcial add column if not exists pay_cartao text;
alter table pagamentoparcial add column if not exists pay_operacao text;
alter table pagamentoparcial add column if not exists pay_valor text;
alter table pagamentoparcial add column if not exists pay_tipo text;
alter table pagamentoparcial add column if not exists pay_data text;
alter table pagamentoparcial add column if not exists pay_hora text;
alter table pagamentoparcial add column if not exists pay_nsu text;
alter table pagamentoparcial add column if not exists pay_aid text;
alter table pagamentoparcial add column if not exists pay_ns text;
alter table pagamentoparcial add column if not exists pay_parcelas text;
alter table pagamentoparcial add column if not exists pay_tipo_operacao text;
alter table pagamentoparcial add column if not exists brivantpay_tipo varchar(20);
alter table pagamentoparcial add column if not exists pix_psp varchar(150);
alter table pagamentoparcial add column if not exists pix_chave varchar(150);
alter table pagamentoparcial add column if not exists pix_pagador varchar(150);
alter table pagamentoparcial add column if not exists pix_pagador_documento varchar(30);
alter table pagamentoparcial add column if not exists pix_endtoendid varchar(150);
alter table pagamentoparcial add column if not exists pix_txid varchar(150);
alter table pagamentoparcial add column if not exists sequenciaapp integer;
alter table pagamentoparcial add column if not exists pay_atk text default '';
alter table pagamentoparcial add column if not exists codrespostatef integer;
alter table pagamentoparcial add column if not exists tef boolean default false;
alter table pagamentoparcial add column if not exists vinculado boolean default false;
alter table pagamentoparcial add column if not exists pay_documentovinculado text;
alter table pagamentoparcial add column if not exists respostasipag text;
alter table pagamentoparcial add column if not exists canceladopos boolean default false;
alter table pagamentoparcial add column if not exists canceladopos_data timestamp without time zone;
alter table pagamentoparcial add column if not exists arqbackup text;
alter table pagamentoparcial add column if not exists codtransacaopagamento integer;
alter table pagamentoparcial add column if not exists desconto double precision;
alter table pagamentoparcial add column if not exists acrescimo double precision;
create index if not exists idx_pagamentoparcial_codpedido on pagamentoparcial using btree (codpedido);
create index if not exists idx_pagamentoparcial_codentrega on pagamentoparcial using btree (codentrega);

-- Settings the order records read through their joins.
alter table produto add column if not exists naocobrartaxa boolean default false;
alter table formapagamento add column if not exists restlivrocaixa boolean default false;

-- The customer with the address a delivery shows.
create or replace view venderecocliente as
select c.codcliente, c.razaosocialnome,
       trim(coalesce(c.logradouro, '')
            || case when c.numero is not null and c.numero <> '' then ', ' || c.numero else '' end
            || case when c.complemento is not null and c.complemento <> '' then ' - ' || c.complemento else '' end
            || case when c.bairro is not null and c.bairro <> '' then ' - ' || c.bairro else '' end) as endereco
  from cliente c;

-- Open tables whose current order has a valid main item not yet sent to production.
create or replace view producao_pendente_mesa as
select m.codmesa, true as producaopendente
  from mesa m
 where m.status = 'ABERTA'
   and exists (select 1 from produtopedido pp
                where pp.codpedido = m.codpedido and pp.impressao is null and pp.situacao = 'Válido'
                  and pp.sequenciaacrescimo = 0);

-- What was already paid on each unfinished order, net of change, cancelled payments left out.
create or replace view mesa_total_pago as
select p.codpedido, sum(pg.valorpago - coalesce(pg.troco, 0))::double precision as totalpago
  from pedido p
  join pagamentoparcial pg on pg.codpedido = p.codpedido and not coalesce(pg.cancelado, false)
 where p.codpedido > 0 and not coalesce(p.fechado, false)
 group by p.codpedido;

-- A table written as free loses its order and its customer.
create or replace function limpa_codpedido_mesa() returns trigger language plpgsql as $$
begin
  if new.status = 'LIVRE' then
    new.codpedido := null;
    new.fecharmesa := false;
    new.nomecliente := '';
    new.dataultimoitem := null;
    new.telefonecliente := '';
    new.nomecliente2 := '';
  end if;
  return new;
end;
$$;
drop trigger if exists tg_limpa_codpedido_mesa on mesa;
create trigger tg_limpa_codpedido_mesa before update on mesa
  for each row execute function limpa_codpedido_mesa();

-- A new order item marks the time of its table's last item.
create or replace function atualiza_mesa_dataultimoitem() returns trigger language plpgsql as $$
begin
  update mesa set dataultimoitem = date_trunc('second', now()::timestamp) where codpedido = new.codpedido;
  return new;
end;
$$;
drop trigger if exists tg_atualiza_mesa_dataultimoitem on produtopedido;
create trigger tg_atualiza_mesa_dataultimoitem before insert on produtopedido
  for each row execute function atualiza_mesa_dataultimoitem();

-- A new main line takes the next item number of its order.
create or replace function numera_produtopedido() returns trigger language plpgsql as $$
begin
  if coalesce(new.sequenciaacrescimo, 0) = 0 then
    select coalesce(max(codprodutopedido), 0) + 1 into new.codprodutopedido
      from produtopedido where codpedido = new.codpedido;
  end if;
  return new;
end;
$$;
drop trigger if exists tg_numera_produtopedido on produtopedido;
create trigger tg_numera_produtopedido before insert on produtopedido
  for each row execute function numera_produtopedido();
