-- The till's shift reports and sale printouts: the counted amounts of a shift end, payment adjustments,
-- payables paid at the till with their suppliers, and the columns the printouts read.
create table if not exists conferenciafechamento (codconferenciafechamento serial,
  constraint pkconferenciafechamento primary key (codconferenciafechamento));
alter table conferenciafechamento add column if not exists codformapgamento integer;
alter table conferenciafechamento add column if not exists codmovimentoacumulado integer;
alter table conferenciafechamento add column if not exists valor double precision default 0;
create index if not exists idx_conferenciafechamento_mov on conferenciafechamento (codmovimentoacumulado);

create table if not exists ajustepagamentorest (codajustepagamentorest serial primary key);
alter table ajustepagamentorest add column if not exists codformapagamento integer;
alter table ajustepagamentorest add column if not exists valor double precision default 0;
alter table ajustepagamentorest add column if not exists codmovimentoacumulado integer;
alter table ajustepagamentorest add column if not exists codpedido integer;
alter table ajustepagamentorest add column if not exists datahora timestamp without time zone;

create table if not exists fornecedor (codfornecedor serial primary key);
alter table fornecedor add column if not exists razaossocialnome varchar(100);
alter table fornecedor add column if not exists cnpjcpf varchar(20);

create table if not exists contasapagar (codcontasapagar serial primary key);
alter table contasapagar add column if not exists codfornecedor integer;
alter table contasapagar add column if not exists documento varchar(255);
alter table contasapagar add column if not exists valor numeric(15,4) default 0;
alter table contasapagar add column if not exists valorpago numeric(15,4) default 0;
alter table contasapagar add column if not exists situacao varchar(1) default '0';
alter table contasapagar add column if not exists datavencimento date;
alter table contasapagar add column if not exists datapagamento date;
alter table contasapagar add column if not exists codmovimentoacumulado integer;
alter table contasapagar add column if not exists codformapagamentonopagamento integer;

alter table planoconta add column if not exists tipo varchar(1);
alter table livrocaixa add column if not exists codformapagamento integer;
alter table formapagamento add column if not exists pdvimprimiguiapagamento boolean default false;
alter table formapagamento add column if not exists imprimiduasvias boolean default false;
alter table produto add column if not exists imprimirguiaproducaopdv boolean default false;
alter table promocao add column if not exists obs text;
alter table promocao add column if not exists logo bytea;
alter table produtovenda add column if not exists datahorainsercao timestamp without time zone;
alter table pedidovenda add column if not exists datapedido date;
alter table produtopedido add column if not exists codmesa integer;

create index if not exists idx_pgtomovimentoecf_mov on pgtomovimentoecf (codmovimentoacumulado);
create index if not exists idx_operadordecaixa_mov on operadordecaixa (codmovimentoacumulado);
create index if not exists idx_movimentoacumulado_datainicial on movimentoacumulado (datainicial);
