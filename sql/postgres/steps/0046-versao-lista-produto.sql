-- The version of what the till's product list reads (the products' listed columns, their bar codes and
-- units, and the setting that limits the list to saleable products): every statement that may change
-- it moves the version on, so a till reads its list again only when the version it holds is behind.
-- The stock balance is no part of it: selling changes that at every item.
create table if not exists versaolistaproduto (versao bigint not null);
insert into versaolistaproduto (versao) select 0 where not exists (select 1 from versaolistaproduto);

create or replace function incrementa_versaolistaproduto() returns trigger
  language plpgsql
as $$
begin
  update versaolistaproduto set versao = versao + 1;
  return null;
end;
$$;

-- Rows added, removed or emptied out count on every table; an update on the bar codes and units always,
-- on the products and the settings only when it sets a column the list reads.
do $$
declare
  t record;
begin
  for t in select * from (values
      ('produto', 'insert or delete or update of codproduto, descricao, unidademedida, preco, tipo, inativo, '
                  'codalternativoa, codalternativob, codalternativoc, solicitarprecovendapdv, '
                  'registraritenscompostoindividualmente, precorevenda, classe'),
      ('codigobarra', 'insert or update or delete'),
      ('unidademedida', 'insert or update or delete'),
      ('configuracao', 'insert or delete or update of pdvsomentecomercializavel')) as v(tabela, eventos)
  loop
    execute format('drop trigger if exists tg_versaolistaproduto_%1$s on %1$I', t.tabela);
    execute format('create trigger tg_versaolistaproduto_%1$s after %2$s on %1$I for each statement '
                   'execute function incrementa_versaolistaproduto()', t.tabela, t.eventos);
    execute format('drop trigger if exists tg_versaolistaproduto_%1$s_truncate on %1$I', t.tabela);
    execute format('create trigger tg_versaolistaproduto_%1$s_truncate after truncate on %1$I for each '
                   'statement execute function incrementa_versaolistaproduto()', t.tabela);
  end loop;
end;
$$;
