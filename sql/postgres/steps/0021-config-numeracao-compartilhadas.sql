-- Key/value settings: the store updates or inserts without a unique key, so the table keeps whatever rows
-- the shop's other programs wrote, duplicates included.
drop index if exists uq_config_chave_nome_identificador;

-- A new sale takes the next number of its series only when the insert leaves the number empty (null or
-- 0), in the same statement that advances the series; a sale inserted with its own number keeps it, and
-- the series still advances by one.
create or replace function atualiza_numeronf() returns trigger
  language plpgsql
as $$
declare
  n integer;
begin
  if new.codmodeloserie is not null then
    if coalesce(new.numeronf, 0) = 0 then
      update modeloserie set numeroinicionf = numeroinicionf + 1
        where codmodeloserie = new.codmodeloserie
        returning numeroinicionf - 1 into n;
      if found then
        new.numeronf := n;
      end if;
    else
      update modeloserie set numeroinicionf = numeroinicionf + 1
        where codmodeloserie = new.codmodeloserie;
    end if;
  end if;
  return new;
end;
$$;
