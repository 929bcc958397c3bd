-- Product groups.
create table if not exists grupo (codgrupo serial primary key);
alter table grupo add column if not exists descricao varchar(50);
alter table grupo add column if not exists exibirgrupotablet boolean default false;
alter table grupo add column if not exists ingresso boolean default false;

-- The product's remaining columns. Description and code A become text: the record cuts them on writing.
alter table produto alter column descricao type text;
alter table produto alter column codalternativoa type text;
alter table produto add column if not exists codgrupo integer;
alter table produto add column if not exists ficha boolean default false;
alter table produto add column if not exists exibirtablet boolean default false;
alter table produto add column if not exists aplicacao varchar(255);
alter table produto add column if not exists exibirnoappcliente boolean default false;
alter table produto add column if not exists promocao boolean default false;
alter table produto add column if not exists codmarca integer;
alter table produto add column if not exists csosn varchar(4);
alter table produto add column if not exists cstpis varchar(3);
alter table produto add column if not exists cstcofins varchar(3);
alter table produto add column if not exists codbeneficiolc224 integer;
alter table produto add column if not exists nomeimagemapi text;
alter table produto add column if not exists created_at timestamp;
alter table produto add column if not exists updated_at timestamp;
alter table produto add column if not exists exportar boolean default false;
alter table produto add column if not exists pesobruto numeric(15,4);
alter table produto add column if not exists altura numeric(15,4);
alter table produto add column if not exists largura numeric(15,4);
alter table produto add column if not exists profundidade numeric(15,4);
alter table produto add column if not exists indicadorrodizio boolean default false;
alter table produto add column if not exists qtdopcoes integer;
alter table produto add column if not exists rodizio boolean default false;
alter table produto add column if not exists ofereceracrescimo boolean default false;
alter table produto add column if not exists oferecerobs boolean default false;
alter table produto add column if not exists codgrupoopcoes integer;
alter table produto add column if not exists locacao01 varchar(15);
alter table produto add column if not exists locacao02 varchar(15);
alter table produto add column if not exists codigooriginal varchar(20);
alter table produto add column if not exists classificacaoservico varchar(4);
alter table produto add column if not exists mva numeric(15,4);
alter table produto add column if not exists ipiporunidade boolean default false;
alter table produto add column if not exists validade integer;
alter table produto add column if not exists proporcaocalculopreco numeric(15,4);
alter table produto add column if not exists unidadeproporcional varchar(10);
alter table produto add column if not exists qtdficha integer;
alter table produto add column if not exists cclasstrib_nfce varchar(10);
alter table produto add column if not exists cclasstrib_nfe varchar(10);
alter table produto add column if not exists cclasstrib_nfcom varchar(10);
alter table produto add column if not exists app_pdv_solicitartotal boolean default false;
alter table produto add column if not exists app_perc_desconto_maximo numeric(15,4);
alter table produto add column if not exists app_perc_acrescimo_maximo numeric(15,4);
alter table produto add column if not exists app_fracao_incrementar_preco numeric(15,4);
alter table produto add column if not exists app_ingresso_dt_inicial date;
alter table produto add column if not exists app_ingresso_dt_final date;
alter table produto add column if not exists app_imprimir_producao_ficha boolean default false;
alter table produto add column if not exists evento_local varchar(80);
alter table produto add column if not exists evento_horario varchar(20);
alter table produto add column if not exists evento_setor varchar(60);
alter table produto add column if not exists evento_codigo_prefixo varchar(8);
alter table produto add column if not exists evento_data date;
alter table produto add column if not exists tem_adicionais boolean default false;
alter table produto add column if not exists eh_fachada boolean default false;
alter table produto add column if not exists codproduto_fachada integer;
alter table produto add column if not exists codtamanho integer;

-- Bar codes: the code becomes text (the record cuts it on writing); the remaining columns.
alter table codigobarra alter column codigobarra type text;
alter table codigobarra add column if not exists empresa_id integer;
alter table codigobarra add column if not exists campo2 varchar(50);
alter table codigobarra add column if not exists status varchar(10) default 'Ativo';
alter table codigobarra add column if not exists created_at timestamp;
alter table codigobarra add column if not exists updated_at timestamp;
create index if not exists idx_codigobarra_codigobarra on codigobarra using btree (codigobarra);
create index if not exists idx_codigobarra_produto_cod on codigobarra using btree (codproduto, codcodigobarra);

-- Stock balance: selling without stock per product.
alter table produto add column if not exists permitivendernegativo boolean default false;

-- CFOP records; one row per code.
alter table cfop add column if not exists nomecfop varchar(80);
alter table cfop add column if not exists codplanoconta integer;
alter table cfop add column if not exists devolucao boolean default false;
alter table cfop add column if not exists tipopreco varchar(1);
alter table cfop add column if not exists naoalteraestoque boolean default false;
alter table cfop add column if not exists transferencia boolean default false;
alter table cfop add column if not exists eh_venda boolean default false;
alter table cfop add column if not exists eh_compra boolean default false;
alter table cfop add column if not exists eh_gerencial boolean default false;
alter table cfop add column if not exists eh_entrada boolean default false;
alter table cfop add column if not exists eh_saida boolean default false;
-- Rows already repeating a code are referred to by documents, so they stay and the index waits for them.
do $$
begin
  if not exists (select 1 from cfop group by codigo having count(*) > 1) then
    create unique index if not exists idx_cfop_codigo on cfop using btree (codigo);
  end if;
end;
$$;

-- Purchases and their items, as far as the transit view reads them.
create table if not exists compra (codcompra serial primary key);
alter table compra add column if not exists emtransito boolean default false;
create table if not exists produtocompra (codprodutocompra serial primary key);
alter table produtocompra add column if not exists codcompra integer;
alter table produtocompra add column if not exists codproduto integer;
alter table produtocompra add column if not exists quantidade numeric(15,4);

-- Stock-exit documents (loss, return, own use) and their items.
create table if not exists vendadevolucao (codvendadevolucao serial primary key);
alter table vendadevolucao add column if not exists status varchar(20);
alter table vendadevolucao add column if not exists tiposaida varchar(20);
create table if not exists vendadevolucaoproduto (codvendadevolucaoproduto serial primary key);
alter table vendadevolucaoproduto add column if not exists codvendadevolucao integer;
alter table vendadevolucaoproduto add column if not exists codproduto integer;
alter table vendadevolucaoproduto add column if not exists quantidade numeric(15,4);

-- Per product: the quantity bought in purchases still in transit.
create or replace view prod_em_transito as
  select pc.codproduto, sum(pc.quantidade) as emtransito
    from produtocompra pc
    join compra c on c.codcompra = pc.codcompra
   where coalesce(c.emtransito, false)
   group by pc.codproduto;

-- Per product: the quantities of the open exit documents by kind.
create or replace view prod_controle_saida as
  select vp.codproduto,
         coalesce(sum(vp.quantidade) filter (where v.tiposaida = 'Devolução'), 0) as devolucao,
         coalesce(sum(vp.quantidade) filter (where v.tiposaida = 'Perda'), 0) as perda,
         coalesce(sum(vp.quantidade) filter (where v.tiposaida = 'Uso/Consumo'), 0) as uso
    from vendadevolucaoproduto vp
    join vendadevolucao v on v.codvendadevolucao = vp.codvendadevolucao
   where v.status = 'Aberta'
   group by vp.codproduto;

-- Per product: its distinct bar codes in one text, each followed by a blank, joined with ", ".
create or replace view prod_barras as
  select codproduto, string_agg(distinct codigobarra || ' ', ', ') as codbarras
    from codigobarra
   where codproduto > 0 and coalesce(codigobarra, '') <> ''
   group by codproduto;
