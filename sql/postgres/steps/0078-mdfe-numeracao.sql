-- The MDF-e table of a shop database that has one takes and gives back the numbers of its series as a
-- sale does. A table without the series and number columns is left as it is.
do $$
begin
  if (select count(*) from information_schema.columns
      where table_schema = current_schema() and table_name = 'mdfe'
        and column_name in ('codmodeloserie', 'numeronf')) = 2 then
    drop trigger if exists trigger_atualiza_numeronf on mdfe;
    create trigger trigger_atualiza_numeronf before insert on mdfe
      for each row execute function atualiza_numeronf();
    drop trigger if exists trigger_diminui_numeronf on mdfe;
    create trigger trigger_diminui_numeronf after delete on mdfe
      for each row execute function diminui_numeronf();
  end if;
end;
$$;
