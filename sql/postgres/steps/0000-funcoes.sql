-- Accent-free text for the accent-insensitive conditions of the data-access layer.
create or replace function remove_acento(text) returns text
  language sql immutable strict
as $$
  select translate($1,
    'áàãâäÁÀÃÂÄéèêëÉÈÊËíìîïÍÌÎÏóòõôöÓÒÕÔÖúùûüÚÙÛÜñÑçÇÿýÝ',
    'aaaaaAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUnNcCyyY')
$$;

-- Stamps updated_at (to the second) on every changed row of the tables that synchronise.
create or replace function atualizar_timestamp() returns trigger
  language plpgsql
as $$
begin
  new.updated_at := date_trunc('second', localtimestamp);
  return new;
end;
$$;
