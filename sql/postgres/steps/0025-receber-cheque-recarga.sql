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
create table if not exists cheque (codcheque serial primary key);
alter table cheque add column if not exists codcliente integer;
alter table cheque add column if not exists bandamagnetica varchar(34);
alter table cheque add column if not exists cnpjcpfproprietario varchar(18);
alter table cheque add column if not exists dataemissao date;
alter table cheque add column if not exists observacoes varchar(255);
alter table cheque add column if not exists bompara date;
alter table cheque add column if not exists proprietario varchar(41);
alter table cheque add column if not exists status varchar(41);
alter table cheque add column if not exists exportado boolean default false;
alter table cheque add column if not exists valorextenso varchar(100);
alter table cheque add column if not exists tipocheque varchar(10);
alter table cheque add column if not exists codfornecedor integer;
alter table cheque add column if not exists datacompensado date;
alter table cheque add column if not exists numerocheque varchar(10);
alter table cheque add column if not exists numerosequenciacheque integer;
alter table cheque add column if not exists marcador boolean default false;
alter table cheque add column if not exists codgrupopagamentocheque integer;
alter table cheque add column if not exists codbanco integer;
alter table cheque add column if not exists devolucao boolean default false;
alter table cheque add column if not exists linha text;
alter table cheque add column if not exists codpgtoncfe integer;
alter table cheque add column if not exists nometerceiros varchar(100);
alter table cheque add column if not exists agencia varchar(10);
alter table cheque add column if not exists conta varchar(10);
alter table cheque add column if not exists bancocheque varchar(75);
alter table cheque add column if not exists datadevolucao date;
alter table cheque add column if not exists codpedidovenda integer;
alter table cheque add column if not exists devolucaoressarcida boolean default false;
alter table cheque add column if not exists ressarcidopor varchar(10);
alter table cheque add column if not exists chequeentregue varchar(10);
alter table cheque add column if not exists dataterceiros date;
alter table cheque add column if not exists documentocar text;
alter table cheque add column if not exists codpgtocontasareceber integer;
alter table cheque add column if not exists dataentrada date;
alter table cheque add column if not exists codpgtopedidovenda integer;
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
