-- The card answer that paid a settlement at the till: a transaction found pending at the next start is
-- confirmed when its settlement is stored.
alter table contasareceber add column if not exists codrespostatef integer;
create index if not exists contasareceber_codrespostatef on contasareceber (codrespostatef) where codrespostatef is not null;
