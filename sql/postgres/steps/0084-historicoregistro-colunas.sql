-- The change history's kind of change takes 50 characters; module, table and kind default to empty.
alter table historicoregistro alter column tipoalteracao type varchar(50);
alter table historicoregistro alter column modulo set default '';
alter table historicoregistro alter column tabelabanco set default '';
alter table historicoregistro alter column tipoalteracao set default '';
