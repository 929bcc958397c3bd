-- The cloud side of the delivery items.
create table if not exists item_venda_caixas (
  id int not null auto_increment,
  venda_caixa_id int,
  produto_id int,
  codapp int,
  imei varchar(200),
  observacao varchar(5000),
  quantidade double,
  sequenciaapp int,
  valor_total double,
  valor double,
  codpedidoapp int,
  uuid varchar(36) default '',
  data_retorno datetime,
  seq_principal_adicional int default 0,
  evento_local varchar(80) not null default '',
  evento_horario varchar(20) not null default '',
  evento_setor varchar(60) not null default '',
  evento_codigo_prefixo varchar(8) not null default '',
  evento_data datetime,
  primary key (id)
);
