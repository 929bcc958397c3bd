-- Order lines are cancelled, never deleted: every line is recorded in bloqueiadelete when it is inserted
-- (the lines already there too), and the record's key refuses the line's deletion while it exists.
create table if not exists bloqueiadelete (
  sequencia integer not null,
  constraint pkbloqueiadelete primary key (sequencia),
  constraint fkbloqueiadeletesequencia foreign key (sequencia) references produtopedido (sequencia)
);

insert into bloqueiadelete (sequencia) select sequencia from produtopedido on conflict do nothing;

create or replace function bloqueia_delete_produtopedido() returns trigger language plpgsql as $$
begin
  insert into bloqueiadelete (sequencia) values (new.sequencia) on conflict do nothing;
  return null;
end $$;
drop trigger if exists tg_bloqueia_delete_produtopedido on produtopedido;
create trigger tg_bloqueia_delete_produtopedido after insert on produtopedido
  for each row execute function bloqueia_delete_produtopedido();
