-- The cloud side of the operator shifts, and the users they join for the operator's name.
create table if not exists usuarios (
  id int not null auto_increment primary key,
  nome varchar(41)
);
create table if not exists abertura_caixas (
  id int not null auto_increment,
  empresa_id int not null default 0,
  usuario_id int,
  data_registro datetime,
  datafinal datetime,
  imei varchar(200),
  codapp int,
  uuid varchar(36) default '',
  created_at datetime,
  updated_at datetime,
  status int,
  primary key (id, empresa_id)
);
