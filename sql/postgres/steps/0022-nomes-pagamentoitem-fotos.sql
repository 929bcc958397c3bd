-- The form of payment of the Farmácia Popular ministry's share.
alter table configuracao add column if not exists codformapagamentofp integer;

-- The shares of an order item that the payers of a split table bill take.
create table if not exists pagamentoprodutopedido (
  codpagamentoprodutopedido serial not null,
  codproduto integer not null,
  codpedido integer not null,
  sequencia integer not null,
  codpagamentoparcial integer,
  pago boolean default false,
  divisao boolean default false,
  quantidade double precision,
  valortotal double precision,
  nomepagador varchar(15) default '',
  constraint pk_pagamentoprodutopedido primary key (codpagamentoprodutopedido),
  constraint fk_pagamentoprodutopedido_codproduto foreign key (codproduto) references produto (codproduto),
  constraint fk_pagamentoprodutopedido_codpedido foreign key (codpedido) references pedido (codpedido),
  constraint fk_pagamentoprodutopedido_sequencia foreign key (sequencia) references produtopedido (sequencia),
  constraint fk_pagamentoprodutopedido_codpagamentoparcial foreign key (codpagamentoparcial)
    references pagamentoparcial (codpagamentoparcial)
);

-- A new main line of an order takes the next item number of its order (the trigger under its shared name).
create or replace function atualiza_num_item_produtopedido() returns trigger language plpgsql as $$
begin
  if coalesce(new.sequenciaacrescimo, 0) = 0 then
    select coalesce(max(codprodutopedido), 0) + 1 into new.codprodutopedido
      from produtopedido where codpedido = new.codpedido;
  end if;
  return new;
end;
$$;
drop trigger if exists tg_numera_produtopedido on produtopedido;
drop function if exists numera_produtopedido();
drop trigger if exists tg_atualiza_num_item_produtopedido on produtopedido;
create trigger tg_atualiza_num_item_produtopedido before insert on produtopedido
  for each row execute function atualiza_num_item_produtopedido();

-- Photos of a sale; deleting the sale deletes them.
create table if not exists vendafoto (
  id serial primary key,
  codvenda integer not null references venda (codvenda) on delete cascade,
  foto bytea,
  created_at timestamp without time zone default now(),
  updated_at timestamp without time zone default now()
);
create index if not exists idx_vendafoto_codvenda on vendafoto (codvenda);
drop trigger if exists tg_atualizar_timestamp_vendafoto on vendafoto;
create trigger tg_atualizar_timestamp_vendafoto before update on vendafoto
  for each row execute function atualizar_timestamp();
