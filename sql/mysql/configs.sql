-- The cloud side of the key/value settings: one row per company and key.
create table if not exists configs (
  id int not null auto_increment,
  empresa_id int not null default 0,
  chave varchar(255) not null default '',
  nome varchar(255) not null default '',
  identificador varchar(255) not null default '',
  conteudo text,
  created_at datetime null,
  updated_at datetime null,
  primary key (id),
  unique key uq_configs_chave (empresa_id, chave, nome, identificador)
);
