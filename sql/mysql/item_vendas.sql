-- The cloud side of the sales order items.
create table if not exists item_vendas (
  id int not null auto_increment,
  venda_id int,
  codproduto int,
  produto_id int,
  quantidade double,
  outros int default 0,
  valor double,
  valor_total double,
  desconto double,
  descontoitemporcentagem double,
  outras_despesas double,
  acrescimoitemporcentagem double,
  valor_st double,
  observacaoitem varchar(1000),
  precoalterado tinyint(1) default 0,
  imei varchar(200),
  sequenciaapp int,
  qtdbonificacao double,
  unitariooriginal double,
  deb_cred double,
  primary key (id)
);
