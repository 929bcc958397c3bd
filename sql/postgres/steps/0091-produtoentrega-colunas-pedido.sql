-- The columns of a delivery item that the order-taking side writes and the till does not read: its
-- production status and print history, its line, its schedule, its secondary stock and its ticket count.
alter table produtoentrega add column if not exists statusprodutoproducao text;
alter table produtoentrega add column if not exists item integer;
alter table produtoentrega add column if not exists codagenda integer;
alter table produtoentrega add column if not exists estoquesecundario boolean default false;
alter table produtoentrega add column if not exists qtdficha integer;
alter table produtoentrega add column if not exists historico_impressao text;
