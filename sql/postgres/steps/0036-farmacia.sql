-- The pharmacy: the prescription book (prescribers, prescriptions, the batches of each sold item) and the
-- Farmácia Popular requests with their medicines, and the columns they read elsewhere.
alter table produto add column if not exists controlado boolean not null default false;
alter table produto add column if not exists antimicrobiano boolean not null default false;
alter table produto add column if not exists usocontinuo boolean default false;
alter table produto add column if not exists tarja varchar(30);
alter table produto add column if not exists categoria varchar(12);
alter table produto add column if not exists precofp double precision default 0;
alter table produto add column if not exists quantidadefarmaciapopular integer default 0;
alter table produto add column if not exists codlaboratorio integer;

create table if not exists laboratorio (
  codlaboratorio serial not null,
  razaosocial varchar(100),
  constraint pk_laboratorio primary key (codlaboratorio)
);

alter table vendedor add column if not exists usuariofp varchar(30);
alter table vendedor add column if not exists senhafp varchar(30);
alter table configuracao add column if not exists usuariofp varchar(30);
alter table configuracao add column if not exists senhafp varchar(30);
alter table configuracao add column if not exists hambientefarmaciapopular varchar(11) default '';

create table if not exists prescritor (
  codprescritor serial not null,
  nomeprescritor varchar(100),
  conselho varchar(20),
  inscricao varchar(30),
  uf varchar(2),
  telefone01 varchar(14),
  telefone02 varchar(14),
  telefone03 varchar(14),
  datacadastro date,
  cnpjcpf varchar(18),
  inscricaoestadualrg varchar(20),
  logradouro varchar(100),
  numero varchar(20),
  bairro varchar(100),
  codcidade integer references cidade (codcidade),
  cep varchar(9),
  constraint pk_prescritor primary key (codprescritor)
);

create table if not exists receituario (
  codreceituario serial not null,
  codprescritor integer references prescritor (codprescritor),
  codcliente integer references cliente (codcliente),
  codvenda integer references venda (codvenda),
  sequenciaprodutovenda integer,
  codpedidovenda integer,
  sequenciaprodutopedidovenda integer,
  codproduto integer references produto (codproduto),
  tipouso varchar(20),
  tiporeceituario varchar(35),
  uf varchar(2),
  numeroreceituario varchar(20),
  dataprescricao date,
  cid varchar(4),
  pacientecomprador boolean default true,
  paciente_nome varchar(60),
  paciente_nascimento date,
  paciente_sexo varchar(10),
  cancelado boolean not null default false,
  constraint pk_receituario primary key (codreceituario)
);
create index if not exists idx_receituario_item on receituario using btree (sequenciaprodutovenda);

create table if not exists farmaciapopular (
  codfarmaciapopular serial not null,
  codvendedor integer references vendedor (codvendedor) on update cascade on delete cascade,
  nsu varchar(20) default '',
  cliente varchar(65) default '',
  datapedido timestamp default now(),
  valordatasus double precision default 0,
  valorcliente double precision default 0,
  status varchar(100) default '',
  cpf varchar(18),
  crm varchar(10),
  ufcrm varchar(2),
  datareceita timestamp,
  codcliente integer,
  descmensagemerro varchar(200) default '',
  inautorizacaosolicitacao varchar(50) default '',
  autorizadofp boolean not null default false,
  estornado boolean not null default false,
  descmensagemerroestorno varchar(200) default '',
  constraint pk_farmaciapopular primary key (codfarmaciapopular)
);
create index if not exists idx_farmaciapopular_cpf on farmaciapopular using btree (cpf);

create table if not exists produtofarmaciapopular (
  codprodutofarmaciapopular serial not null,
  codfarmaciapopular integer references farmaciapopular (codfarmaciapopular) on update cascade on delete cascade,
  codproduto integer references produto (codproduto) on update cascade on delete cascade,
  codigobarras varchar(14) default '',
  quantidade double precision default 0,
  qtdcompml double precision default 0,
  qtddiaria double precision default 0,
  qtdautorizada double precision default 0,
  valorunitario double precision default 0,
  valortotal double precision default 0,
  valorfarmaciapopular double precision default 0,
  valorcliente double precision default 0,
  nsu varchar(20),
  msg varchar(400) default '',
  autorizado boolean,
  statustransacao varchar(100) default '',
  msgestorno varchar(400) default '',
  constraint pk_produtofarmaciapopular primary key (codprodutofarmaciapopular)
);
create index if not exists idx_produtofarmaciapopular_pedido on produtofarmaciapopular using btree (codfarmaciapopular);
