-- A product has add-ons while it has any group, active or not, as the till's add-on choice and its check
-- take them: a second trigger, fired after the active-group one, sets the flag of the written row's
-- product (the deleted row's on a delete) by whether any group of it exists.
create or replace function fn_produto_tem_adicionais() returns trigger
  language plpgsql
as $$
declare
  produto_alvo integer;
begin
  if tg_op = 'DELETE' then
    produto_alvo := old.codproduto;
  else
    produto_alvo := new.codproduto;
  end if;
  update produto set tem_adicionais = exists (select 1 from produtogrupoadicionais g
                                               where g.codproduto = produto_alvo)
   where codproduto = produto_alvo;
  return null;
end;
$$;
drop trigger if exists trg_produto_tem_adicionais on produtogrupoadicionais;
create trigger trg_produto_tem_adicionais after insert or update or delete on produtogrupoadicionais
  for each row execute function fn_produto_tem_adicionais();
