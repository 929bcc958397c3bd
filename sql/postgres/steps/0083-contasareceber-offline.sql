-- Change log of the receivables, as the code tables keep theirs: every written row, and every deleted one
-- also in registrodeletado.
create table if not exists offline_controle_cliente (
  id serial primary key,
  codigo integer,
  deletado boolean default false
);

create or replace function grava_offline_controle_cliente() returns trigger
  language plpgsql
as $$
begin
  if tg_op = 'DELETE' then
    insert into offline_controle_cliente (codigo, deletado) values (old.codcontasarecebeer, true);
    insert into registrodeletado (tabela, codigo) values ('contasareceber', old.codcontasarecebeer);
    return old;
  end if;
  insert into offline_controle_cliente (codigo) values (new.codcontasarecebeer);
  return new;
end;
$$;
drop trigger if exists tg_grava_offline_controle_cliente on contasareceber;
create trigger tg_grava_offline_controle_cliente after insert or update or delete on contasareceber
  for each row execute function grava_offline_controle_cliente();
