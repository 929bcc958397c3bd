-- The cloud side of the products' add-on groups, one set per company.
create table if not exists produtogrupoadicionais (
  id int not null auto_increment primary key,
  empresa_id int not null,
  produto_id int not null,
  categoria_id int not null,
  tipo varchar(20),
  obs varchar(150) default '',
  quantidademinima int default 0,
  quantidademaxima int default 0,
  posicao int default 0,
  comportamento_preco varchar(20) not null default 'SUBITEM_PAGO',
  obrigatorio tinyint(1) not null default 0,
  inativo tinyint(1) not null default 0,
  codtamanho_aplicavel int,
  created_at datetime,
  updated_at datetime,
  modo_selecao varchar(15) not null default 'UNICO',
  key idx_produtogrupoadicionais_empresa_produto (empresa_id, produto_id)
);
