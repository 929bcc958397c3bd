-- The dashboard outbox: one row per movement (sale, delivery, table order) with the document the sender
-- posts, its items and payments, and the address of the shop's cloud dashboard.
create table if not exists dashboard_movimento (
  id serial not null,
  chave_integracao varchar(255) not null,
  origem varchar(60) not null,
  operacao varchar(60) not null,
  tipo varchar(60) not null,
  status_movimento varchar(60) not null,
  cnpj_emitente varchar(18) not null,
  imei varchar(255) not null,
  cod_movimento_app integer,
  cod_movimento_acumulado integer,
  cod_caixa integer,
  ecf varchar(20),
  cod_funcionario integer,
  funcionario varchar(255),
  cod_cliente integer,
  cliente varchar(255),
  cod_movimento_local varchar(120),
  cod_movimento_servidor varchar(120),
  cod_venda integer,
  cod_mesa integer,
  cod_pedido integer,
  sequencia integer,
  data_abertura timestamp,
  data_fechamento timestamp,
  data_cancelamento timestamp,
  data_snapshot timestamp,
  total_produtos numeric(18,4),
  taxa_entrega numeric(18,4),
  acrescimo numeric(18,4),
  desconto numeric(18,4),
  total_geral numeric(18,4),
  troco numeric(18,4),
  cancelado boolean,
  fechado boolean,
  observacoes text,
  extras text,
  status_fila varchar(20) not null default 'PENDENTE',
  tentativas integer not null default 0,
  ultima_tentativa_em timestamp,
  proxima_tentativa_em timestamp,
  enviado_em timestamp,
  ultimo_erro text,
  payload_json text not null,
  created_at timestamp not null default now(),
  updated_at timestamp not null default now(),
  constraint pk_dashboard_movimento primary key (id),
  constraint uq_dashboard_movimento_chave unique (chave_integracao)
);
create index if not exists idx_dashboard_movimento_fila
  on dashboard_movimento (status_fila, proxima_tentativa_em, created_at);
create index if not exists idx_dashboard_movimento_tipo on dashboard_movimento (origem, tipo, created_at);
create index if not exists idx_dashboard_movimento_entrega_identidade
  on dashboard_movimento (cnpj_emitente, origem, cod_movimento_app, cod_movimento_servidor);
create index if not exists idx_dashboard_movimento_mesa_identidade
  on dashboard_movimento (cnpj_emitente, origem, cod_mesa, cod_pedido);

create table if not exists dashboard_movimento_item (
  id serial not null,
  dashboard_movimento_id integer not null,
  sequencia integer,
  cod_produto integer,
  descricao varchar(255),
  quantidade numeric(18,4),
  valor_unitario numeric(18,4),
  valor_total numeric(18,4),
  desconto numeric(18,4),
  acrescimo numeric(18,4),
  observacao text,
  situacao varchar(60),
  cancelado boolean,
  imei varchar(255),
  unidade varchar(20),
  extras text,
  created_at timestamp not null default now(),
  updated_at timestamp not null default now(),
  constraint pk_dashboard_movimento_item primary key (id),
  constraint fk_dashboard_movimento_item_movimento foreign key (dashboard_movimento_id)
    references dashboard_movimento (id) on delete cascade
);
alter table dashboard_movimento_item add column if not exists cod_funcionario integer;
alter table dashboard_movimento_item add column if not exists funcionario varchar(255);
alter table dashboard_movimento_item add column if not exists cod_grupo integer;
alter table dashboard_movimento_item add column if not exists grupo varchar(120);
create index if not exists idx_dashboard_movimento_item_movimento on dashboard_movimento_item (dashboard_movimento_id);
create index if not exists idx_dashboard_movimento_item_cod_grupo on dashboard_movimento_item (cod_grupo);

create table if not exists dashboard_movimento_pgto (
  id serial not null,
  dashboard_movimento_id integer not null,
  sequencia integer,
  cod_forma_pagamento integer,
  descricao_forma_pagamento varchar(255),
  valor_pago numeric(18,4),
  troco numeric(18,4),
  data_pagamento timestamp,
  cancelado boolean,
  imei varchar(255),
  nome_pagador varchar(255),
  nsu varchar(120),
  bandeira varchar(120),
  tipo_operacao varchar(120),
  documento_vinculado varchar(255),
  tef boolean,
  numero_parcela integer,
  data_vencimento timestamp,
  extras text,
  created_at timestamp not null default now(),
  updated_at timestamp not null default now(),
  constraint pk_dashboard_movimento_pgto primary key (id),
  constraint fk_dashboard_movimento_pgto_movimento foreign key (dashboard_movimento_id)
    references dashboard_movimento (id) on delete cascade
);
alter table dashboard_movimento_pgto add column if not exists cod_funcionario integer;
alter table dashboard_movimento_pgto add column if not exists funcionario varchar(255);
create index if not exists idx_dashboard_movimento_pgto_movimento on dashboard_movimento_pgto (dashboard_movimento_id);

-- The base address (https) of the shop's cloud dashboard; blank: nothing is sent.
alter table configuracao2 add column if not exists urldashboard text;
