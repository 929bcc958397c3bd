-- Stock: the columns the stock operations read and write, product links and recipes, production runs,
-- purchase and production-order items, the batch register and the batches sold with sale items.

-- Products: costs read with the recipe lines, and the secondary stock.
alter table produto add column if not exists custodecompra double precision default 0;
alter table produto add column if not exists custoreal double precision default 0;
alter table produto add column if not exists quantidadeestoquesecundario numeric(15,4) default 0;

-- Links of final products to source products; a composite product's links are its recipe.
alter table produtoorigemfinal add column if not exists id serial;
create unique index if not exists idx_produtoorigemfinal_id on produtoorigemfinal using btree (id);
alter table produtoorigemfinal alter column quantidade type double precision;
alter table produtoorigemfinal alter column precoreceita type double precision;
alter table produtoorigemfinal add column if not exists tipo varchar(10);
alter table produtoorigemfinal add column if not exists registraritem boolean default false;
alter table produtoorigemfinal add column if not exists descontarpreco boolean default false;
alter table produtoorigemfinal add column if not exists percentualpreco double precision default 0;
create index if not exists idx_produtoorigemfinal_origem on produtoorigemfinal using btree (codprodutoorigem);
create index if not exists idx_produtoorigemfinal_final on produtoorigemfinal using btree (codprodutofinal);
create index if not exists idx_produtoorigemfinal_tipo on produtoorigemfinal using btree (tipo);

-- Production runs and their component lines.
create table if not exists producao (codproducao serial primary key);
alter table producao add column if not exists data date;
alter table producao add column if not exists codprodutogerado integer;
alter table producao add column if not exists qtdproducao double precision default 0;
alter table producao add column if not exists status varchar(15);
alter table producao add column if not exists naoalteraestoque boolean default false;
alter table producao add column if not exists codproducaomaquina integer;
alter table producao add column if not exists codpedidovenda integer;
alter table producao add column if not exists codvenda integer;
alter table producao add column if not exists custototal double precision default 0;
alter table producao add column if not exists datafim date;
alter table producao add column if not exists elaboradopor varchar(50);
alter table producao add column if not exists aprovadopor varchar(50);
alter table producao add column if not exists codloteproduto integer default 0;
alter table producao add column if not exists codpedido integer;
alter table producao add column if not exists codentrega integer;
alter table producao add column if not exists codcompra integer;
alter table producao add column if not exists sequenciaitem integer;
alter table producao add column if not exists tipoentrada boolean default false;
alter table producao add column if not exists codordemproducao integer;

create table if not exists producaoproduto (sequencia serial primary key);
alter table producaoproduto add column if not exists codproducao integer;
alter table producaoproduto add column if not exists codprodutoproducao integer;
alter table producaoproduto add column if not exists quantidadeunt double precision default 0;
alter table producaoproduto add column if not exists quantidadetot double precision default 0;
alter table producaoproduto add column if not exists naoalteraestoque boolean default false;
alter table producaoproduto add column if not exists pesoporunidade double precision default 0;
alter table producaoproduto add column if not exists porcentagemcomposicao double precision default 0;
alter table producaoproduto add column if not exists codprodutoproducaomaquina integer;
alter table producaoproduto add column if not exists codperdaprodutoproducaomaquina integer;
alter table producaoproduto add column if not exists estoquesecundario boolean default false;
create index if not exists idx_producaoproduto_codproducao on producaoproduto using btree (codproducao);

-- Purchase items: every mapped column, and how each item's stock went in.
alter table produtocompra add column if not exists codcompra integer;
alter table produtocompra add column if not exists codproduto integer;
alter table produtocompra add column if not exists codcfop integer;
alter table produtocompra add column if not exists quantidade numeric(15,4);
alter table produtocompra add column if not exists valortotal numeric(15,2) default 0;
alter table produtocompra add column if not exists valorunitario numeric(21,10) default 0;
alter table produtocompra add column if not exists aliquotaicms double precision;
alter table produtocompra add column if not exists baseicms double precision;
alter table produtocompra add column if not exists basest double precision;
alter table produtocompra add column if not exists valorst double precision;
alter table produtocompra add column if not exists aliquotaipi double precision;
alter table produtocompra add column if not exists valoripi double precision;
alter table produtocompra add column if not exists valoricms double precision;
alter table produtocompra add column if not exists mva double precision;
alter table produtocompra add column if not exists cst varchar(3);
alter table produtocompra add column if not exists reducao double precision;
alter table produtocompra add column if not exists descontoitem double precision default 0;
alter table produtocompra add column if not exists datacompra date;
alter table produtocompra add column if not exists valoroutrasdespesas double precision;
alter table produtocompra add column if not exists cstpisentrada varchar(2);
alter table produtocompra add column if not exists cstcofinsentrada varchar(2);
alter table produtocompra add column if not exists codcreditoentrada integer;
alter table produtocompra add column if not exists codreceitaentrada integer;
alter table produtocompra add column if not exists codbc varchar(2);
alter table produtocompra add column if not exists aliquotadiferenciadapisentrada double precision;
alter table produtocompra add column if not exists aliquotadiferenciadacofinsentrada double precision;
alter table produtocompra add column if not exists aliquotaporunidadepisentrada double precision;
alter table produtocompra add column if not exists aliquotaporunidadecofinsentrada double precision;
alter table produtocompra add column if not exists generoentrada varchar(2);
alter table produtocompra add column if not exists codreceitapagamentopisentrada varchar(11);
alter table produtocompra add column if not exists codreceitapagamentocofinsentrada varchar(11);
alter table produtocompra add column if not exists cstipientrada varchar(2);
alter table produtocompra add column if not exists freterateado double precision default 0;
alter table produtocompra add column if not exists segurorateado double precision default 0;
alter table produtocompra add column if not exists codcreditonaotributado integer;
alter table produtocompra add column if not exists codcreditoexterior integer;
alter table produtocompra add column if not exists codcreditonaotributadoentrada integer;
alter table produtocompra add column if not exists codcreditoexteriorentrada integer;
alter table produtocompra add column if not exists alteracaopreco boolean default false;
alter table produtocompra add column if not exists despesaoperacional double precision default 0;
alter table produtocompra add column if not exists codcupomimportado integer;
alter table produtocompra add column if not exists cstipi varchar(3);
alter table produtocompra add column if not exists vinculopedido integer;
alter table produtocompra add column if not exists vbcfcpst double precision;
alter table produtocompra add column if not exists pfcpst double precision;
alter table produtocompra add column if not exists vfcpst double precision;
alter table produtocompra add column if not exists vbcfcp double precision;
alter table produtocompra add column if not exists pfcp double precision;
alter table produtocompra add column if not exists vfcp double precision;
alter table produtocompra add column if not exists alteracaocodigobarra boolean default false;
alter table produtocompra add column if not exists marcador boolean default false;
alter table produtocompra add column if not exists porcentagemlucro double precision;
alter table produtocompra add column if not exists codloteprodutoinfadicionalproduto integer;
alter table produtocompra add column if not exists xml_ncm varchar(8);
alter table produtocompra add column if not exists xml_cest varchar(7);
alter table produtocompra add column if not exists xml_cfop varchar(4);
alter table produtocompra add column if not exists xml_cst varchar(5);
alter table produtocompra add column if not exists xml_aliquota double precision;
alter table produtocompra add column if not exists xml_ignorarcfop boolean default false;
alter table produtocompra add column if not exists codbaixarnoestoque integer;
alter table produtocompra add column if not exists quantidadebaixar double precision;
alter table produtocompra add column if not exists xml_cst_pis varchar(2);
alter table produtocompra add column if not exists xml_cst_cofins varchar(2);
alter table produtocompra add column if not exists xml_base_pis double precision default 0;
alter table produtocompra add column if not exists xml_aliq_pis double precision default 0;
alter table produtocompra add column if not exists xml_vpis double precision default 0;
alter table produtocompra add column if not exists xml_base_cofins double precision default 0;
alter table produtocompra add column if not exists xml_aliq_cofins double precision default 0;
alter table produtocompra add column if not exists xml_vcofins double precision default 0;
alter table produtocompra add column if not exists subiuestoque boolean not null default false;
alter table produtocompra add column if not exists codproducao integer;
create index if not exists idx_produtocompra_codcompra on produtocompra using btree (codcompra);
create index if not exists idx_produtocompra_codproduto on produtocompra using btree (codproduto);
create index if not exists idx_produtocompra_codcfop on produtocompra using btree (codcfop);
create index if not exists idx_produtocompra_codbaixarnoestoque on produtocompra using btree (codbaixarnoestoque);
create index if not exists idx_produtocompra_compra_produto_cfop on produtocompra using btree (codcompra, codproduto, codcfop);

-- Items of production orders.
create table if not exists ordemproducaoproduto (codordemproducaoproduto serial primary key);
alter table ordemproducaoproduto add column if not exists codordemproducao integer;
alter table ordemproducaoproduto add column if not exists codproducao integer;
alter table ordemproducaoproduto add column if not exists codproduto integer;
alter table ordemproducaoproduto add column if not exists previsao double precision default 0;
alter table ordemproducaoproduto add column if not exists produzido double precision default 0;
alter table ordemproducaoproduto add column if not exists baixouestoque boolean not null default false;
alter table ordemproducaoproduto add column if not exists voltouestoque boolean not null default false;
alter table ordemproducaoproduto add column if not exists imei varchar(200);
create index if not exists idx_ordemproducaoproduto_ordem on ordemproducaoproduto using btree (codordemproducao);

-- How the stock of each sale, order and delivery item moved (quantidadebaixada: what the item's own
-- product gave), and the add-on group it was sold with.
alter table produtovenda add column if not exists codcfop integer;
alter table produtovenda add column if not exists baixouestoque boolean not null default false;
alter table produtovenda add column if not exists voltouestoque boolean;
alter table produtovenda add column if not exists codproducao integer;
alter table produtovenda add column if not exists quantidadebaixar numeric(15,4);
alter table produtovenda add column if not exists codbaixar integer;
alter table produtovenda add column if not exists quantidadeproduto numeric(15,4);
alter table produtovenda add column if not exists codbaixarnoestoque integer;
alter table produtovenda add column if not exists tipoproduto varchar(20);
alter table produtovenda add column if not exists quantidadebaixada double precision;
alter table produtovenda add column if not exists estoquesecundario boolean not null default false;
alter table produtovenda add column if not exists naoalteraestoque boolean not null default false;
alter table produtovenda add column if not exists codprodutogrupoadicionais integer;

create table if not exists produtopedido (sequencia serial primary key);
alter table produtopedido add column if not exists codpedido integer;
alter table produtopedido add column if not exists codproduto integer;
alter table produtopedido add column if not exists quantidade numeric(15,4);
alter table produtopedido add column if not exists baixouestoque boolean not null default false;
alter table produtopedido add column if not exists voltouestoque boolean not null default false;
alter table produtopedido add column if not exists codproducao integer;
alter table produtopedido add column if not exists quantidadeproduto double precision default 0;
alter table produtopedido add column if not exists codbaixar integer default 0;
alter table produtopedido add column if not exists quantidadebaixada double precision;
alter table produtopedido add column if not exists codprodutogrupoadicionais integer;
create index if not exists idx_produtopedido_codpedido on produtopedido using btree (codpedido);

create table if not exists produtoentrega (sequencia serial primary key);
alter table produtoentrega add column if not exists codentrega integer;
alter table produtoentrega add column if not exists codproduto integer;
alter table produtoentrega add column if not exists quantidade numeric(15,4);
alter table produtoentrega add column if not exists baixouestoque boolean not null default false;
alter table produtoentrega add column if not exists voltouestoque boolean not null default false;
alter table produtoentrega add column if not exists codproducao integer;
alter table produtoentrega add column if not exists quantidadeproduto double precision default 0;
alter table produtoentrega add column if not exists codbaixar integer default 0;
alter table produtoentrega add column if not exists quantidadebaixada double precision;
alter table produtoentrega add column if not exists codprodutogrupoadicionais integer;
create index if not exists idx_produtoentrega_codentrega on produtoentrega using btree (codentrega);

-- The batch register and the batches that went out with sale and sales-order items.
create table if not exists loteproduto (codloteproduto serial primary key);
alter table loteproduto add column if not exists codproduto integer;
alter table loteproduto add column if not exists numerolote varchar(30);
alter table loteproduto add column if not exists quantidadelote double precision;
alter table loteproduto add column if not exists datacompra date;
alter table loteproduto add column if not exists datavalidade date;
alter table loteproduto add column if not exists status varchar(15);
alter table loteproduto add column if not exists qtdreservada double precision default 0;
alter table loteproduto add column if not exists codigoagregacao varchar(20);
alter table loteproduto add column if not exists cprodanvisa varchar(20);
alter table loteproduto add column if not exists qtdlancado double precision default 0;
alter table loteproduto add column if not exists qtdlancada double precision default 0;

create table if not exists loteprodutovendanf (codloteprodutovendanf serial primary key);
alter table loteprodutovendanf add column if not exists codproduto integer;
alter table loteprodutovendanf add column if not exists codvenda integer;
alter table loteprodutovendanf add column if not exists sequencia serial;
alter table loteprodutovendanf add column if not exists nlote varchar(100);
alter table loteprodutovendanf add column if not exists qlote double precision default 0;
alter table loteprodutovendanf add column if not exists dfab date;
alter table loteprodutovendanf add column if not exists dval date;
alter table loteprodutovendanf add column if not exists vpmc double precision default 0;
alter table loteprodutovendanf add column if not exists codpedidovenda integer;
alter table loteprodutovendanf add column if not exists sequenciaprodutovenda integer;
alter table loteprodutovendanf add column if not exists codloteproduto integer references loteproduto (codloteproduto);
alter table loteprodutovendanf add column if not exists codigoagregacao varchar(20);
alter table loteprodutovendanf add column if not exists cancelado boolean not null default false;
alter table loteprodutovendanf add column if not exists voltouestoque boolean not null default false;
create index if not exists idx_loteprodutovendanf_item on loteprodutovendanf using btree (sequenciaprodutovenda);

-- Add-on groups of products: the active products of a product group offered with a main product.
create table if not exists produtogrupoadicionais (
  codprodutogrupoadicionais serial primary key,
  codproduto integer not null references produto (codproduto) on delete cascade,
  codgrupo integer not null references grupo (codgrupo),
  tipo varchar(20),
  obs varchar(150) default '',
  quantidademinima integer default 0,
  quantidademaxima integer default 0,
  posicao integer default 0,
  comportamento_preco varchar(20) not null default 'SUBITEM_PAGO'
    check (comportamento_preco in ('SUBITEM_PAGO', 'INCORPORADO', 'NEUTRO')),
  obrigatorio boolean not null default false,
  inativo boolean not null default false,
  codtamanho_aplicavel integer,
  created_at timestamp not null default now(),
  updated_at timestamp not null default now(),
  modo_selecao varchar(15) not null default 'UNICO' check (modo_selecao in ('UNICO', 'MULTIPLO', 'QUANTIDADE'))
);
create index if not exists idx_pga_codtamanho_aplicavel on produtogrupoadicionais using btree (codtamanho_aplicavel)
  where codtamanho_aplicavel is not null;
create index if not exists idx_produtogrupoadicionais_updated_at on produtogrupoadicionais using btree (updated_at);
create index if not exists idx_produtogrupoadicionais_codproduto on produtogrupoadicionais using btree (codproduto);

drop trigger if exists tg_atualizar_timestamp_produtogrupoadicionais on produtogrupoadicionais;
create trigger tg_atualizar_timestamp_produtogrupoadicionais before update on produtogrupoadicionais
  for each row execute function atualizar_timestamp();

create or replace function fn_registrodeletado_produtogrupoadicionais() returns trigger
  language plpgsql
as $$
begin
  insert into registrodeletado (tabela, codigo) values ('produtogrupoadicionais', old.codprodutogrupoadicionais);
  return old;
end;
$$;
drop trigger if exists tg_registrodeletado_produtogrupoadicionais on produtogrupoadicionais;
create trigger tg_registrodeletado_produtogrupoadicionais after delete on produtogrupoadicionais
  for each row execute function fn_registrodeletado_produtogrupoadicionais();

-- A product offers add-ons while it has an active group: one rule, kept by one trigger, for the old and
-- the new product of every written or deleted row.
create or replace function fn_produtogrupoadicionais_tem() returns trigger
  language plpgsql
as $$
begin
  if tg_op in ('UPDATE', 'DELETE') then
    update produto set tem_adicionais = exists (select 1 from produtogrupoadicionais g
                                                 where g.codproduto = old.codproduto and not g.inativo)
     where codproduto = old.codproduto;
  end if;
  if tg_op in ('INSERT', 'UPDATE') then
    update produto set tem_adicionais = exists (select 1 from produtogrupoadicionais g
                                                 where g.codproduto = new.codproduto and not g.inativo)
     where codproduto = new.codproduto;
  end if;
  return null;
end;
$$;
drop trigger if exists trg_produto_tem_adicionais on produtogrupoadicionais;
drop trigger if exists tg_produtogrupoadicionais_tem on produtogrupoadicionais;
create trigger tg_produtogrupoadicionais_tem after insert or update or delete on produtogrupoadicionais
  for each row execute function fn_produtogrupoadicionais_tem();

-- The items sold with a group keep it while it exists.
do $$
declare
  t text;
begin
  foreach t in array array['produtovenda', 'produtopedido', 'produtoentrega'] loop
    if not exists (select 1 from pg_constraint where conname = t || '_codprodutogrupoadicionais_fkey') then
      execute format('alter table %I add constraint %I foreign key (codprodutogrupoadicionais) '
                     'references produtogrupoadicionais (codprodutogrupoadicionais) on delete set null',
                     t, t || '_codprodutogrupoadicionais_fkey');
    end if;
  end loop;
end;
$$;
