-- The product groups shown as tiles on a touch till, their order and picture.
alter table grupo add column if not exists exibirpdvtouch boolean default false;
alter table grupo add column if not exists posicaogrupotablet integer;
alter table grupo add column if not exists foto bytea;
