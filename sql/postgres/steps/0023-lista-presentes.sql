-- Gift lists: a list kept for two named receivers and the products on it, with how much of each is
-- wanted and how much was bought.
create table if not exists presente (
  codpresente serial not null,
  nome1 varchar(65),
  nome2 varchar(65),
  constraint pk_presente primary key (codpresente)
);

create table if not exists produtopresente (
  codprodutopresente serial not null,
  codpresente integer not null,
  codproduto integer not null,
  quantidade numeric(15,4) default 0,
  qtdcomprado numeric(15,4) default 0,
  constraint pk_produtopresente primary key (codprodutopresente),
  constraint fk_produtopresente_codpresente foreign key (codpresente) references presente (codpresente)
);
create index if not exists idx_produtopresente_codpresente on produtopresente using btree (codpresente);
