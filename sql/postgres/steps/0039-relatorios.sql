-- User-defined reports of the back-office lists: the report, its columns, its filters and its sort keys.
create table if not exists relatorio (
  codrelatorio serial not null,
  nomerelatorio varchar(150),
  modulo varchar(150) default '',
  orientacao varchar(10) default 'Retrato',
  numerorelatorio integer,
  arquivorelatorio bytea,
  datarelatorio date,
  tabelamodulo varchar(150) default '',
  tamanhofonte integer default 10,
  zebrado boolean default true,
  constraint pk_relatorio primary key (codrelatorio)
);
create index if not exists relatorio_modulo on relatorio (modulo);

create table if not exists relatoriocampo (
  codrelatoriocampo serial not null,
  codrelatorio integer,
  campo varchar(150) default '',
  caption varchar(150) default '',
  posicao integer,
  visivel boolean default false,
  largura double precision default 0,
  agrupar boolean default false,
  totalizar boolean default false,
  tipocampo varchar(30) default '',
  alinhamento varchar(15) default 'Esquerda',
  formula varchar(1000) default '',
  formato varchar(25) default 'Nenhuma',
  constraint pk_relatoriocampo primary key (codrelatoriocampo)
);
create index if not exists relatoriocampo_codrelatorio on relatoriocampo (codrelatorio);

create table if not exists relatoriofiltro (
  codrelatoriofiltro serial not null,
  codrelatorio integer,
  filtro varchar(150) default '',
  campo varchar(150) default '',
  caption varchar(150) default '',
  valorpadrao varchar(150) default '',
  posicao integer,
  tipocampo varchar(30) default '',
  constraint pk_relatoriofiltro primary key (codrelatoriofiltro)
);
create index if not exists relatoriofiltro_codrelatorio on relatoriofiltro (codrelatorio);

create table if not exists relatorioordenacao (
  codrelatorioordenacao serial not null,
  codrelatorio integer,
  campo varchar(150) default '',
  caption varchar(150) default '',
  decrescente boolean default false,
  posicao integer,
  constraint pk_relatorioordenacao primary key (codrelatorioordenacao)
);
create index if not exists relatorioordenacao_codrelatorio on relatorioordenacao (codrelatorio);
