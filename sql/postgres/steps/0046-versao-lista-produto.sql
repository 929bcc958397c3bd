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

drop trigger if exists tg_versaolistaproduto_produto on produto;
create trigger tg_versaolistaproduto_produto after insert or delete on produto
  for each statement execute function incrementa_versaolistaproduto();
drop trigger if exists tg_versaolistaproduto_produto_colunas on produto;
create trigger tg_versaolistaproduto_produto_colunas after update of codproduto, descricao, unidademedida, preco,
  tipo, inativo, codalternativoa, codalternativob, codalternativoc, solicitarprecovendapdv,
  registraritenscompostoindividualmente, precorevenda, classe on produto
  for each statement execute function incrementa_versaolistaproduto();
drop trigger if exists tg_versaolistaproduto_produto_truncate on produto;
create trigger tg_versaolistaproduto_produto_truncate after truncate on produto
  for each statement execute function incrementa_versaolistaproduto();

drop trigger if exists tg_versaolistaproduto_codigobarra on codigobarra;
create trigger tg_versaolistaproduto_codigobarra after insert or update or delete on codigobarra
  for each statement execute function incrementa_versaolistaproduto();
drop trigger if exists tg_versaolistaproduto_codigobarra_truncate on codigobarra;
create trigger tg_versaolistaproduto_codigobarra_truncate after truncate on codigobarra
  for each statement execute function incrementa_versaolistaproduto();

drop trigger if exists tg_versaolistaproduto_unidademedida on unidademedida;
create trigger tg_versaolistaproduto_unidademedida after insert or update or delete on unidademedida
  for each statement execute function incrementa_versaolistaproduto();
drop trigger if exists tg_versaolistaproduto_unidademedida_truncate on unidademedida;
create trigger tg_versaolistaproduto_unidademedida_truncate after truncate on unidademedida
  for each statement execute function incrementa_versaolistaproduto();

drop trigger if exists tg_versaolistaproduto_configuracao on configuracao;
create trigger tg_versaolistaproduto_configuracao after insert or delete on configuracao
  for each statement execute function incrementa_versaolistaproduto();
drop trigger if exists tg_versaolistaproduto_configuracao_colunas on configuracao;
create trigger tg_versaolistaproduto_configuracao_colunas after update of pdvsomentecomercializavel on configuracao
  for each statement execute function incrementa_versaolistaproduto();
