-- A settlement at the till that leaves a remainder closes its instalments together: each of them carries
-- the key of the settlement's first instalment (the remainder row's resto), so that undoing any one of
-- them undoes the whole settlement and no part of the debt is left owed nowhere.
alter table contasareceber add column if not exists grupoquitacaoresto integer;
create index if not exists idx_contasareceber_grupoquitacaoresto on contasareceber (grupoquitacaoresto)
  where grupoquitacaoresto is not null;
