-- Each change of the history names the employee who saved it: a new row must name an existing employee.
-- Rows written before the key existed are left as they are.
do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'fk_historicoregistro_funcionario') then
    alter table historicoregistro add constraint fk_historicoregistro_funcionario foreign key (codfuncionario)
      references funcionario (codfuncionario) on update no action on delete no action not valid;
  end if;
end $$;
