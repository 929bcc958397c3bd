-- The cloud side of the device register, one set per company.
create table if not exists dispositivos (
  id int not null auto_increment,
  coddispositivos int not null,
  empresa_id int not null,
  imei varchar(200),
  ativo tinyint(1) default 1,
  abertura_id int,
  controlacaixa tinyint(1) default 0,
  ns varchar(100),
  created_at datetime,
  updated_at datetime,
  modalidadeapp varchar(50) default 'Geral',
  autoatendimento_modalidade varchar(20) not null default '',
  autoatendimento_destino varchar(20) not null default 'PDV',
  autoatendimento_pergunta_consumo tinyint(1) not null default 0,
  autoatendimento_pede_cpf tinyint(1) not null default 0,
  primary key (id, coddispositivos, empresa_id)
);
