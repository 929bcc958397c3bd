-- The money side of a till: the till row, operator shifts and their cash movements, payment lines, the
-- cash book and the receivables.

-- Till row.
alter table caixa add column if not exists portapinpad varchar(10);
alter table caixa add column if not exists mp_ativo boolean default false;
alter table caixa add column if not exists mp_caixa text default '';
alter table caixa add column if not exists mp_qrcode text default '';
alter table caixa add column if not exists controlacaixa boolean default true;
alter table caixa add column if not exists modelo_fechamento varchar(100) default 'Modelo 01';
alter table caixa add column if not exists datahoraexportacao timestamp;
alter table caixa add column if not exists datahoraimportacao timestamp;
alter table caixa add column if not exists versao_configuracao integer default -1;
alter table caixa add column if not exists versao_produto integer default -1;
alter table caixa add column if not exists versao_rt_cst integer default -1;
alter table caixa alter column sequenciadiaria drop default;
alter table caixa alter column qtdemcontigencia set default 0;
alter table caixa alter column tamanhofontelistaprodutos set default 8;
alter table caixa alter column imprimircomprovantetef set default true;
alter table caixa alter column ultimaatualizacao set default now();
alter table caixa alter column largura_item set default 10;
alter table caixa alter column largura_codigo set default 14;
alter table caixa alter column largura_descricao set default 50;
alter table caixa alter column largura_quantidade set default 10;
alter table caixa alter column largura_un set default 5;
alter table caixa alter column largura_unitario set default 10;
alter table caixa alter column largura_total set default 10;
alter table caixa alter column largura_desconto set default 10;
alter table caixa alter column largura_acrescimo set default 10;

-- Operator shifts.
alter table movimentoacumulado add column if not exists scanntech_enviado boolean default false;
alter table movimentoacumulado add column if not exists scanntech_promocaoativa boolean default false;
alter table movimentoacumulado add column if not exists imei varchar(200);
alter table movimentoacumulado add column if not exists codapp integer;
alter table movimentoacumulado add column if not exists retaguarda boolean default false;
alter table movimentoacumulado add column if not exists uuid varchar(36) default '';
alter table movimentoacumulado alter column saldofinal set default 0;
create index if not exists idx_movimentoacumulado_codmovimentoacumulado on movimentoacumulado (codmovimentoacumulado);
create index if not exists ix_movimentoacumulado_uuid on movimentoacumulado (uuid);

-- Cash movements of a shift. Money columns are exact decimals.
create table if not exists operadordecaixa (codoperadordecaixa serial primary key);
alter table operadordecaixa add column if not exists codcaixa integer;
alter table operadordecaixa add column if not exists codfuncionario integer;
alter table operadordecaixa add column if not exists datahoraaberutra timestamp;
alter table operadordecaixa add column if not exists datahorafechamento timestamp;
alter table operadordecaixa add column if not exists tipo varchar(20);
alter table operadordecaixa add column if not exists codformapagamento integer;
alter table operadordecaixa add column if not exists motivo varchar(100);
alter table operadordecaixa add column if not exists valoroperacao numeric(15,4) default 0;
alter table operadordecaixa add column if not exists codfuncionarioliberacao integer;
alter table operadordecaixa add column if not exists codvenda integer;
alter table operadordecaixa add column if not exists offline boolean;
alter table operadordecaixa add column if not exists codmovimentoacumulado integer;
alter table operadordecaixa add column if not exists fechamento boolean default false;
alter table operadordecaixa add column if not exists codcliente integer;
alter table operadordecaixa add column if not exists codrespostatef integer;
alter table operadordecaixa add column if not exists codimpressorafiscais integer;
alter table operadordecaixa add column if not exists marcador boolean default false;
alter table operadordecaixa add column if not exists gerado boolean default false;
alter table operadordecaixa add column if not exists verificado boolean default false;
alter table operadordecaixa add column if not exists exportado boolean default false;
alter table operadordecaixa add column if not exists imei varchar(200);
alter table operadordecaixa add column if not exists codapp integer;
alter table operadordecaixa add column if not exists codmovimentoapp integer;
alter table operadordecaixa add column if not exists uuid varchar(36) default '';
create index if not exists idx_operadordecaixa_codmovimentoacumulado on operadordecaixa (codmovimentoacumulado);
create index if not exists idx_operadordecaixa_codvenda on operadordecaixa (codvenda);
create index if not exists idx_operadordecaixa_codcaixa on operadordecaixa (codcaixa);

-- Payment lines of a sale.
alter table pgtomovimentoecf add column if not exists ecf varchar(4);
alter table pgtomovimentoecf add column if not exists vinculado boolean default false;
alter table pgtomovimentoecf add column if not exists datahora timestamp;
alter table pgtomovimentoecf add column if not exists nsu varchar(20);
alter table pgtomovimentoecf add column if not exists codcaixa integer;
alter table pgtomovimentoecf add column if not exists prazo boolean default false;
alter table pgtomovimentoecf add column if not exists cheque boolean default false;
alter table pgtomovimentoecf add column if not exists tef boolean default false;
alter table pgtomovimentoecf add column if not exists guiacheque boolean default false;
alter table pgtomovimentoecf add column if not exists cartaopos boolean default false;
alter table pgtomovimentoecf add column if not exists codmovimentoacumulado integer;
alter table pgtomovimentoecf add column if not exists status varchar(20);
alter table pgtomovimentoecf add column if not exists pay_tipo_operacao text;
alter table pgtomovimentoecf add column if not exists valordescontocupom numeric(15,4) default 0;
alter table pgtomovimentoecf add column if not exists valoracrescimocupom numeric(15,4) default 0;
alter table pgtomovimentoecf add column if not exists codpromocao integer;
alter table pgtomovimentoecf add column if not exists pixpsp boolean default false;
alter table pgtomovimentoecf add column if not exists codpedidovenda integer;
alter table pgtomovimentoecf add column if not exists codpgtopedidovenda integer;
alter table pgtomovimentoecf add column if not exists sequenciaapp integer;
alter table pgtomovimentoecf add column if not exists imei varchar(200);
alter table pgtomovimentoecf add column if not exists pay_cnpj text;
alter table pgtomovimentoecf add column if not exists pay_bandeira text;
alter table pgtomovimentoecf add column if not exists pay_cartao text;
alter table pgtomovimentoecf add column if not exists pay_operacao text;
alter table pgtomovimentoecf add column if not exists pay_valor text;
alter table pgtomovimentoecf add column if not exists pay_tipo text;
alter table pgtomovimentoecf add column if not exists pay_data text;
alter table pgtomovimentoecf add column if not exists pay_hora text;
alter table pgtomovimentoecf add column if not exists pay_nsu text;
alter table pgtomovimentoecf add column if not exists pay_aid text;
alter table pgtomovimentoecf add column if not exists pay_ns text;
alter table pgtomovimentoecf add column if not exists pay_parcelas text;
alter table pgtomovimentoecf add column if not exists pay_atk text;
alter table pgtomovimentoecf add column if not exists pay_documentovinculado text;
alter table pgtomovimentoecf add column if not exists pix_psp text;
alter table pgtomovimentoecf add column if not exists pix_chave text;
alter table pgtomovimentoecf add column if not exists pix_pagador text;
alter table pgtomovimentoecf add column if not exists pix_pagador_documento text;
alter table pgtomovimentoecf add column if not exists pix_endtoendid text;
alter table pgtomovimentoecf add column if not exists pix_txid text;
alter table pgtomovimentoecf add column if not exists respostasipag text;
alter table pgtomovimentoecf add column if not exists canceladopos boolean default false;
alter table pgtomovimentoecf add column if not exists canceladopos_data timestamp;
alter table pgtomovimentoecf add column if not exists arqbackup text;
alter table pgtomovimentoecf add column if not exists codtransacaopagamento integer;
alter table pgtomovimentoecf add column if not exists codpedidocomanda integer;
alter table formapagamento add column if not exists codplanodecontascaixa integer;
alter table formapagamento add column if not exists tipotratamento varchar(30);

-- The cash book: one running balance over the whole table.
create table if not exists livrocaixa (codlivrocaixa serial primary key);
alter table livrocaixa add column if not exists tipo varchar(1);
alter table livrocaixa add column if not exists datalancamento date;
alter table livrocaixa add column if not exists valor numeric(15,4);
alter table livrocaixa add column if not exists descricao varchar(100);
alter table livrocaixa add column if not exists saldoacumulado numeric(15,4);
alter table livrocaixa add column if not exists valorsaldo numeric(15,4);
alter table livrocaixa add column if not exists codplanoconta integer;
alter table livrocaixa add column if not exists codpagamentoparcial integer;
alter table livrocaixa add column if not exists codpedido integer;
alter table livrocaixa add column if not exists codentrega integer;
alter table livrocaixa add column if not exists codpgtomovimentoecf integer;
alter table livrocaixa add column if not exists codpedidovenda integer;
alter table livrocaixa add column if not exists codpgtopedidovenda integer;
alter table livrocaixa add column if not exists codvenda integer;
alter table livrocaixa add column if not exists codcliente integer;
alter table livrocaixa add column if not exists codcontasareceber integer;
alter table livrocaixa add column if not exists codnfcom integer;
alter table livrocaixa add column if not exists marcador boolean default false;
alter table livrocaixa add column if not exists codcontasapagar integer;
alter table livrocaixa add column if not exists codfornecedor integer;
alter table livrocaixa add column if not exists lancadomanual boolean default false;
alter table livrocaixa add column if not exists codoperadordecaixa integer;
alter table livrocaixa add column if not exists offline boolean default false;
alter table livrocaixa add column if not exists codmovimentoacumulado integer;
alter table livrocaixa add column if not exists origem varchar(50);
alter table livrocaixa add column if not exists tipoambos varchar(1);
alter table livrocaixa add column if not exists datahoralancamento timestamp default now();
create index if not exists idx_livrocaixa_codpgtomovimentoecf on livrocaixa (codpgtomovimentoecf);
create index if not exists idx_livrocaixa_codcontasareceber on livrocaixa (codcontasareceber);

-- Receivables. The key column is spelled codcontasarecebeer; the columns that point to it,
-- codcontasareceber.
do $$
begin
  if exists (select 1 from information_schema.columns
              where table_schema = current_schema() and table_name = 'contasareceber'
                and column_name = 'codcontasareceber')
     and not exists (select 1 from information_schema.columns
                      where table_schema = current_schema() and table_name = 'contasareceber'
                        and column_name = 'codcontasarecebeer') then
    alter table contasareceber rename column codcontasareceber to codcontasarecebeer;
    alter sequence if exists contasareceber_codcontasareceber_seq rename to contasareceber_codcontasarecebeer_seq;
  end if;
end $$;
alter table contasareceber add column if not exists codvenda integer;
alter table contasareceber add column if not exists codnfcom integer;
alter table contasareceber add column if not exists documento varchar(255);
alter table contasareceber add column if not exists codplanoconta integer;
alter table contasareceber add column if not exists codformapagamento integer;
alter table contasareceber add column if not exists dataemissao date;
alter table contasareceber add column if not exists parcela varchar(10);
alter table contasareceber add column if not exists valortotal numeric(15,4);
alter table contasareceber add column if not exists valorresto numeric(15,4);
alter table contasareceber add column if not exists situacao varchar(1);
alter table contasareceber add column if not exists portador varchar(41);
alter table contasareceber add column if not exists codpgtomovimentoecf integer;
alter table contasareceber add column if not exists codpedidovenda integer;
alter table contasareceber add column if not exists codpgtopedidovenda integer;
alter table contasareceber add column if not exists resto integer;
alter table contasareceber add column if not exists codvendedorquitacao integer;
alter table contasareceber add column if not exists dataquitacao date;
alter table contasareceber add column if not exists horaquitacao varchar(10);
alter table contasareceber add column if not exists parcelareaberta boolean default false;
alter table contasareceber add column if not exists parcelareabertagrupoquitacao boolean default false;
alter table contasareceber add column if not exists created_at timestamp default now();
alter table contasareceber add column if not exists updated_at timestamp default now();
alter table contasareceber add column if not exists codmovimentoacumulado integer;
create index if not exists idx_contasareceber_codpgtomovimentoecf on contasareceber (codpgtomovimentoecf);
create index if not exists idx_contasareceber_codvenda on contasareceber (codvenda);
create index if not exists idx_contasareceber_datavencimento on contasareceber (datavencimento);
create index if not exists idx_contasareceber_situacao on contasareceber (situacao);
create index if not exists idx_contasareceber_resto on contasareceber (resto);
