-- The key/value settings store.
create table if not exists config (
  codconfig serial not null,
  chave varchar(255) default '',
  nome varchar(255) default '',
  identificador varchar(255) default '',
  conteudo text default '',
  created_at timestamp without time zone default date_trunc('second', localtimestamp),
  updated_at timestamp without time zone default date_trunc('second', localtimestamp),
  constraint pkconfig primary key (codconfig)
);
create index if not exists idx_config_chave on config using btree (chave);
create index if not exists idx_config_chave_nome on config using btree (chave, nome);
create index if not exists idx_config_chave_nome_identificador on config using btree (chave, nome, identificador);
drop trigger if exists tg_atualizar_timestamp_config on config;
create trigger tg_atualizar_timestamp_config before update on config
  for each row execute function atualizar_timestamp();
insert into config (chave, nome, identificador, conteudo)
  select 'nuvem', 'permitir_importar_nuvem', '', 'True'
  where not exists (select 1 from config where chave = 'nuvem' and nome = 'permitir_importar_nuvem'
                    and identificador = '');
