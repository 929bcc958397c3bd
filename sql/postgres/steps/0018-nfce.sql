-- NFC-e state of the sales: one row per sale.
alter table nfce add column if not exists recibo varchar(20);
alter table nfce add column if not exists cstat varchar(5);
alter table nfce add column if not exists dhrecibo timestamp;
alter table nfce add column if not exists dthoraretransmissao timestamp;
alter table nfce add column if not exists datanfce date default current_date;
alter table nfce add column if not exists statusanterior varchar(20);
alter table nfce add column if not exists naoconfirmada boolean default false;
alter table nfce add column if not exists xmotivoanterior varchar(255);
alter table nfce add column if not exists cont_dhcont timestamp;
alter table nfce add column if not exists cont_xjust varchar(50);
alter table nfce add column if not exists cont_iddest varchar(15);
alter table nfce add column if not exists cont_tpemis varchar(15);
alter table nfce add column if not exists cont_finnfe varchar(13);
alter table nfce add column if not exists cont_indfinal varchar(20);
alter table nfce add column if not exists cont_indpres varchar(12);
alter table nfce add column if not exists xmlnfc bytea;
alter table nfce add column if not exists xmlcancelamento bytea;
alter table nfce add column if not exists xmlinutilizacao bytea;
-- Rows of no sale, and all but the latest row of a sale, describe nothing the till can use.
delete from nfce where codvenda is null;
delete from nfce n using nfce m where m.codvenda = n.codvenda and m.codnfce > n.codnfce;
alter table nfce alter column codvenda set not null;
create unique index if not exists nfce_codvenda_uk on nfce (codvenda);
do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'fknfce_venda') then
    alter table nfce add constraint fknfce_venda foreign key (codvenda) references venda (codvenda) not valid;
  end if;
end
$$;

-- XML documents of the sales; data is the time of insertion, whatever the insert gives.
create table if not exists xmlvenda (
  codxmlvenda serial primary key,
  codvenda integer references venda (codvenda),
  data timestamp default now(),
  cstat varchar(5),
  status varchar(20),
  xmotivo varchar(255),
  valido boolean default false,
  ambiente varchar(20),
  arquivoxml bytea
);
create index if not exists xmlvenda_codvenda on xmlvenda (codvenda);
create index if not exists xmlvenda_data on xmlvenda (data);
create index if not exists xmlvenda_valido on xmlvenda (valido);
create index if not exists xmlvenda_status on xmlvenda (status);
create index if not exists xmlvenda_codvenda_data on xmlvenda (codvenda, data);
create or replace function xmlvenda_data_insercao() returns trigger language plpgsql as $$
begin
  new.data := coalesce(new.data, clock_timestamp()::timestamp);
  return new;
end
$$;
drop trigger if exists xmlvenda_data_insercao on xmlvenda;
create trigger xmlvenda_data_insercao before insert on xmlvenda for each row execute function xmlvenda_data_insercao();
create or replace view vxmlvenda as
  select distinct on (x.codvenda) x.codvenda, x.codxmlvenda, x.valido, x.data
  from xmlvenda x order by x.codvenda, x.data desc, x.codxmlvenda desc;

-- The NFC-e status mirrored onto the sale and its payment lines.
create or replace function grava_dfe_status_venda() returns trigger language plpgsql as $$
begin
  if tg_op = 'DELETE' then
    update venda set dfe_status = '', situacao = null where codvenda = old.codvenda;
    update pgtomovimentoecf set status = '' where codvenda = old.codvenda;
    return old;
  end if;
  update venda set dfe_status = new.status,
    situacao = case when new.status in ('Cancelada', 'Cancelado', 'Contingência Inut.', 'Inutilizada')
                    then 'Cancelado' end
    where codvenda = new.codvenda;
  update pgtomovimentoecf set status = new.status where codvenda = new.codvenda;
  if tg_op = 'UPDATE' and old.codvenda is distinct from new.codvenda then
    update venda set dfe_status = '', situacao = null where codvenda = old.codvenda;
    update pgtomovimentoecf set status = '' where codvenda = old.codvenda;
  end if;
  return new;
end
$$;
drop trigger if exists grava_dfe_status_venda on nfce;
create trigger grava_dfe_status_venda after insert or update or delete on nfce
  for each row execute function grava_dfe_status_venda();

-- Results of electronic payments (card transactions, POS terminals, PIX charges) and their instalments.
create table if not exists respostatef (
  codrespostatef serial not null,
  header text,
  id integer,
  nsu text,
  rede text,
  datahoratransacaocancelada timestamp without time zone,
  datahoratransacaocomprovante timestamp without time zone,
  datahoratransacaohost timestamp without time zone,
  datahoratransacaolocal timestamp without time zone,
  bin text,
  valortotal double precision,
  debito boolean,
  credito boolean,
  voucher boolean,
  digitado boolean,
  parceladopor text,
  tipooperacao text,
  codcredenciadora text,
  cnpjcredenciadora text,
  bandeira text,
  autorizacao text,
  donocartao text,
  dataexpiracao text,
  ultimosquatrodigitos text,
  estabelecimento text,
  codigobandeirapadrao text,
  nsu_tef text,
  sucesso boolean,
  agencia text,
  agenciadc text,
  autenticacao text,
  arqbackup text,
  arqresppendente text,
  viaclientereduzida boolean,
  banco text,
  cheque text,
  chequedc text,
  cmc7 text,
  cnfenviado boolean,
  codigoautorizacaotransacao text,
  codigooperadoracelular text,
  conta text,
  contadc text,
  datacheque date,
  datapredatado date,
  documentopessoa text,
  finalizacao text,
  moeda integer,
  nomeadministradora text,
  nomeoperadoracelular text,
  nsutransacaocancelada text,
  numerolotetransacao integer,
  numerorecargacelular text,
  qtdparcelas integer,
  statustransacao text,
  textoespecialcliente text,
  textoespecialoperador text,
  tipopessoa text,
  tipotransacao integer,
  trailer text,
  valororiginal double precision,
  valorrecargacelular double precision,
  saque double precision,
  desconto double precision,
  taxaservico double precision,
  documentovinculado text,
  tipoparcelamento integer,
  imagemcomprovante1avia text,
  imagemcomprovante2avia text,
  datavencimento date,
  instituicao text,
  modalidadepagto text,
  modalidadepagtodescrita text,
  modalidadepagtoextenso text,
  codigoredeautorizada text,
  valorentradacdc double precision,
  dataentradacdc date,
  idpagamento integer,
  idrespostafiscal integer,
  serialpos text,
  confirmar boolean,
  qrcode text,
  idcarteiradigital text,
  nomecarteiradigital text,
  codigopsp text,
  transacaoaprovada boolean,
  constraint pkrespostatef primary key (codrespostatef)
);
alter table respostatef add column if not exists e2e text;
alter table pgtomovimentoecf add column if not exists codrespostatef integer;
alter table pgtomovimentoecf add column if not exists codrespostatefcancelamento integer;
alter table operadordecaixa add column if not exists codrespostatef integer;
alter table if exists recargacelular add column if not exists codrespostatef integer;
alter table if exists pagamentoparcial add column if not exists codrespostatef integer;
create table if not exists parcelastef (
  codparcelastef serial not null,
  codrespostatef integer,
  Vencimento timestamp without time zone,
  Valor double precision,
  NSUParcela text,
  constraint pkparcelastef primary key (codparcelastef),
  constraint fkparcelastef_respostatef foreign key (codrespostatef) references respostatef (codrespostatef)
    on update no action on delete cascade
);
