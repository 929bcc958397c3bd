-- The window configurations as the back office keeps them: a window's name empty and no saved ordering
-- until given, a grid's sort text of up to 255 characters, and each grid's row owned by its window's row.
alter table configuracaoformulario alter column formulario set default '';
alter table configuracaoformulario alter column codigoultimaordenacao set default 0;
do $$
begin
  if not exists (select 1 from configuracaoformulariolistas where length(ordenacao) > 255) then
    alter table configuracaoformulariolistas alter column ordenacao type varchar(255);
  end if;
  if not exists (select 1 from pg_constraint where conname = 'fkconfiguracaoformulariolistas_formulario'
                 and conrelid = 'configuracaoformulariolistas'::regclass) then
    -- Rows of windows that no longer exist are kept as they are; new rows must name one.
    alter table configuracaoformulariolistas add constraint fkconfiguracaoformulariolistas_formulario
      foreign key (codconfiguracaoformulario) references configuracaoformulario (codconfiguracaoformulario)
      on delete cascade not valid;
  end if;
  if not exists (select 1 from configuracaoformulariolistas l where l.codconfiguracaoformulario is not null
                 and not exists (select 1 from configuracaoformulario f
                                 where f.codconfiguracaoformulario = l.codconfiguracaoformulario)) then
    alter table configuracaoformulariolistas validate constraint fkconfiguracaoformulariolistas_formulario;
  end if;
end $$;
