-- The cloud side of the PIX settings: one row per company.
create table if not exists configuracaopixes (
  empresa_id int not null,
  codconfiguracaopix int,
  ativo tinyint(1) default 0,
  psp varchar(150),
  expiracaocobranca int,
  timeout int,
  arqcertificado varchar(1000),
  arqchaveprivada varchar(1000),
  certificadocsr varchar(1000),
  arqpfx varchar(1000),
  senhapfx varchar(30),
  chavepix varchar(150),
  clientid varchar(150),
  clientsecret varchar(150),
  consumerkey varchar(150),
  consumersecret varchar(150),
  developerapplicationkey varchar(150),
  primary key (empresa_id)
);
