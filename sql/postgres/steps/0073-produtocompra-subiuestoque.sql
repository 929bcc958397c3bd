-- A purchase item's stock flag takes a null as the back office may store it (read as not raised), with
-- false as its default.
alter table produtocompra alter column subiuestoque drop not null;
