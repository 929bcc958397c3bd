-- Settling receivables at the till: the charges worked out at settlement, the form of payment it was
-- settled with, and the columns a remaining instalment copies from the instalment it came from.
alter table contasareceber add column if not exists codformapagamentonorecebimento integer;
alter table contasareceber add column if not exists valorjuros numeric(15,4) default 0;
alter table contasareceber add column if not exists porcentagemjuros numeric(15,4) default 0;
alter table contasareceber add column if not exists valorjurostotal numeric(15,4) default 0;
alter table contasareceber add column if not exists porcentagemjurostotal numeric(15,4) default 0;
alter table contasareceber add column if not exists valormulta numeric(15,4) default 0;
alter table contasareceber add column if not exists valordesconto numeric(15,4) default 0;
alter table contasareceber add column if not exists valordescontoporcentagem numeric(15,4) default 0;
alter table contasareceber add column if not exists porcentagemdesconto numeric(15,4) default 0;
alter table contasareceber add column if not exists nossonumero varchar(50);
alter table contasareceber add column if not exists observacao varchar(255);
alter table contasareceber add column if not exists codvendedor integer;
alter table contasareceber add column if not exists codcarne integer;
alter table contasareceber add column if not exists vinculo varchar(50);
alter table contasareceber add column if not exists geradopor integer;
alter table contasareceber add column if not exists exportado boolean default false;
alter table contasareceber add column if not exists marcadorguia boolean default false;
alter table contasareceber add column if not exists fiscal boolean default false;
alter table contasareceber add column if not exists boleto boolean default false;
create index if not exists idx_contasareceber_codcliente_situacao on contasareceber (codcliente, situacao);

-- The customer's fixed due day may point at the next month.
alter table cliente add column if not exists diafixoareceberproximomes boolean default false;

-- Interest and fines of overdue receivables.
alter table configuracao add column if not exists financjurosdia numeric(15,4) default 0;
alter table configuracao add column if not exists financjurostotal numeric(15,4) default 0;
alter table configuracao add column if not exists financporcmulta numeric(15,4) default 0;
alter table configuracao add column if not exists financvalormulta numeric(15,4) default 0;
alter table configuracao add column if not exists jurossimplescontasareceber boolean default false;

-- Cheques taken at the till (and kept by the back office's register).
create table if not exists cheque (
  codcheque serial primary key,
  codcliente integer,
  bandamagnetica varchar(34),
  cnpjcpfproprietario varchar(18),
  valor numeric(15,4) default 0,
  dataemissao date,
  observacoes varchar(255),
  bompara date,
  proprietario varchar(41),
  status varchar(41),
  exportado boolean default false,
  valorextenso varchar(100),
  tipocheque varchar(10),
  codfornecedor integer,
  datacompensado date,
  numerocheque varchar(10),
  codvenda integer,
  numerosequenciacheque integer,
  marcador boolean default false,
  codgrupopagamentocheque integer,
  codbanco integer,
  devolucao boolean default false,
  linha text,
  codpgtoncfe integer,
  codpgtomovimentoecf integer,
  nometerceiros varchar(100),
  agencia varchar(10),
  conta varchar(10),
  bancocheque varchar(75),
  datadevolucao date,
  codpedidovenda integer,
  devolucaoressarcida boolean default false,
  ressarcidopor varchar(10),
  chequeentregue varchar(10),
  dataterceiros date,
  documentocar text,
  codpgtocontasareceber integer,
  dataentrada date,
  codpgtopedidovenda integer
);
create index if not exists idx_cheque_codpgtomovimentoecf on cheque (codpgtomovimentoecf);
create index if not exists idx_cheque_codvenda on cheque (codvenda);

-- Mobile top-ups sold through the card-payment client.
create table if not exists recargacelular (
  codrecargacelular serial primary key,
  codcaixa integer,
  codfuncionario integer,
  id integer,
  documentovinculado varchar(30),
  nsu varchar(20),
  transacaoaprovada boolean default false,
  tipotransacao integer,
  codigoautorizacaotransacao varchar(30),
  datahora timestamp,
  codigooperadoracelular varchar(30),
  nomeoperadoracelular varchar(30),
  valor numeric(15,4),
  numerotelefone varchar(15),
  tipopagamento varchar(30),
  cupomgerencial1 text,
  cupomgerencial2 text,
  codrespostatef integer
);
