-- Sales and their items as the sale records and the sale pipeline use them.

-- The sale row: document, parties, totals, contingency, pharmacy and tax-reform totals.
alter table venda add column if not exists codformapagamento integer;
alter table venda add column if not exists finalidade varchar(18);
alter table venda add column if not exists dashboard_uuid varchar(36);
alter table venda add column if not exists basecalculoicms numeric(15,4);
alter table venda add column if not exists valoricms numeric(15,4);
alter table venda add column if not exists basecalculost numeric(15,4);
alter table venda add column if not exists valorst numeric(15,4);
alter table venda add column if not exists valoriss numeric(15,4);
alter table venda add column if not exists valorseguro numeric(15,4);
alter table venda add column if not exists valoripi numeric(15,4);
alter table venda add column if not exists pagopor varchar(1);
alter table venda add column if not exists presencacomprador varchar(35);
alter table venda add column if not exists informacaocomplementarfisco varchar(2000);
alter table venda add column if not exists acrescimoitens numeric(15,4);
alter table venda add column if not exists descontoitens numeric(15,4);
alter table venda add column if not exists valorpis numeric(15,4);
alter table venda add column if not exists valorcofins numeric(15,4);
alter table venda add column if not exists horaemissao varchar(8);
alter table venda add column if not exists sincronizado boolean not null default false;
alter table venda add column if not exists dfe_status varchar(20);
alter table venda add column if not exists justificativacancelamento varchar(100);
alter table venda add column if not exists vendaemcontigencia boolean not null default false;
alter table venda add column if not exists datahoraentradacontigencia timestamp;
alter table venda add column if not exists codcupomdesconto integer;
alter table venda add column if not exists valorcupomdesconto numeric(15,4);
alter table venda add column if not exists capturavideo_arquivo varchar(1000);
alter table venda add column if not exists numeronfmodelo0 integer;
alter table venda add column if not exists vicmsmono numeric(15,4);
alter table venda add column if not exists vicmsmonoreten numeric(15,4);
alter table venda add column if not exists vicmsmonoret numeric(15,4);
alter table venda add column if not exists qbcmono numeric(15,4);
alter table venda add column if not exists qbcmonoret numeric(15,4);
alter table venda add column if not exists valoroutrasdespesas numeric(15,4);
alter table venda add column if not exists entrega_obs text;
alter table venda add column if not exists entrega_volumes text;
alter table venda add column if not exists vfcp numeric(15,4);
alter table venda add column if not exists irrf numeric(15,4);
alter table venda add column if not exists vicmsdeson numeric(15,4);
alter table venda add column if not exists vfunttel numeric(15,4);
alter table venda add column if not exists vfust numeric(15,4);
alter table venda add column if not exists vretpis numeric(15,4);
alter table venda add column if not exists vretcofins numeric(15,4);
alter table venda add column if not exists vretcsll numeric(15,4);
alter table venda add column if not exists tipooperacao_id integer;
alter table venda add column if not exists codfuncionarioresponsavel integer;
alter table venda add column if not exists vendaestornocreditoregimeespecial boolean not null default false;
alter table venda add column if not exists codenderecoentrega integer;
alter table venda add column if not exists istot_vis numeric(15,4);
alter table venda add column if not exists ibscbstot_vbcibscbs numeric(15,4);
alter table venda add column if not exists ibscbstot_gibs_gibsuftot_vdif numeric(15,4);
alter table venda add column if not exists ibscbstot_gibs_gibsuftot_vdevtrib numeric(15,4);
alter table venda add column if not exists ibscbstot_gibs_gibsuftot_vibsuf numeric(15,4);
alter table venda add column if not exists ibscbstot_gibs_gibsmuntot_vdif numeric(15,4);
alter table venda add column if not exists ibscbstot_gibs_gibsmuntot_vdevtrib numeric(15,4);
alter table venda add column if not exists ibscbstot_gibs_gibsmuntot_vibsmun numeric(15,4);
alter table venda add column if not exists ibscbstot_gibs_vibs numeric(15,4);
alter table venda add column if not exists ibscbstot_gibs_vcredpres numeric(15,4);
alter table venda add column if not exists ibscbstot_gibs_vcredprescondsus numeric(15,4);
alter table venda add column if not exists ibscbstot_gcbs_vdif numeric(15,4);
alter table venda add column if not exists ibscbstot_gcbs_vdevtrib numeric(15,4);
alter table venda add column if not exists ibscbstot_gcbs_vcbs numeric(15,4);
alter table venda add column if not exists ibscbstot_gcbs_vcredpres numeric(15,4);
alter table venda add column if not exists ibscbstot_gcbs_vcredprescondsus numeric(15,4);
alter table venda add column if not exists ibscbstot_gmono_vibsmono numeric(15,4);
alter table venda add column if not exists ibscbstot_gmono_vcbsmono numeric(15,4);
alter table venda add column if not exists ibscbstot_gmono_vibsmonoreten numeric(15,4);
alter table venda add column if not exists ibscbstot_gmono_vcbsmonoreten numeric(15,4);
alter table venda add column if not exists ibscbstot_gmono_vibsmonoret numeric(15,4);
alter table venda add column if not exists ibscbstot_gmono_vcbsmonoret numeric(15,4);
alter table venda add column if not exists ibscbstot_gestornocred_vibsestcred numeric(15,4);
alter table venda add column if not exists ibscbstot_gestornocred_vcbsestcred numeric(15,4);
alter table venda add column if not exists vnftot numeric(15,4);

-- The consumer named on a sale without a customer record: up to the document's 60 characters.
alter table venda alter column nome type varchar(60);

-- Sale items: sequencia is the row key; codprodutovenda is the item number within its sale, given by
-- the trigger below on every insert.
do $$
begin
  if exists (select 1 from pg_constraint k join pg_attribute a on a.attrelid = k.conrelid and a.attnum = k.conkey[1]
              where k.conrelid = 'produtovenda'::regclass and k.contype = 'p' and a.attname = 'codprodutovenda') then
    alter table produtovenda drop constraint produtovenda_pkey;
    alter table produtovenda alter column codprodutovenda drop default;
  end if;
end;
$$;
create sequence if not exists produtovenda_sequencia_seq owned by produtovenda.sequencia;
alter table produtovenda alter column sequencia set default nextval('produtovenda_sequencia_seq');
update produtovenda set sequencia = nextval('produtovenda_sequencia_seq') where sequencia is null;
select setval('produtovenda_sequencia_seq', greatest(coalesce((select max(sequencia) from produtovenda), 0), 1),
              (select max(sequencia) from produtovenda) is not null);
alter table produtovenda alter column sequencia set not null;
do $$
begin
  if not exists (select 1 from pg_constraint where conrelid = 'produtovenda'::regclass and contype = 'p') then
    alter table produtovenda add constraint produtovenda_pkey primary key (sequencia);
  end if;
end;
$$;
alter table produtovenda alter column valorunitario type numeric(21,10);
alter table produtovenda alter column valortotal type numeric(15,2);
alter table produtovenda alter column codigobarra type varchar(14) using left(codigobarra, 14);
alter table produtovenda add column if not exists codcfop integer;
alter table produtovenda add column if not exists cst varchar(3);
alter table produtovenda add column if not exists cti varchar(3);
alter table produtovenda add column if not exists reducao numeric(15,4);
alter table produtovenda add column if not exists aliquotaicms numeric(15,4);
alter table produtovenda add column if not exists baseicms numeric(15,4);
alter table produtovenda add column if not exists valoricms numeric(15,4);
alter table produtovenda add column if not exists mva numeric(15,4);
alter table produtovenda add column if not exists basest numeric(15,4);
alter table produtovenda add column if not exists aliquotaicmsst numeric(15,4);
alter table produtovenda add column if not exists valorst numeric(15,4);
alter table produtovenda add column if not exists aliquotaipi numeric(15,4);
alter table produtovenda add column if not exists valoripi numeric(15,4);
alter table produtovenda add column if not exists desconto numeric(15,4);
alter table produtovenda add column if not exists descontoitem double precision default 0;
alter table produtovenda add column if not exists acrescimo numeric(15,4);
alter table produtovenda add column if not exists acrescimoitem double precision default 0;
alter table produtovenda add column if not exists valorfrete numeric(15,4);
alter table produtovenda add column if not exists valorseguro numeric(15,4);
alter table produtovenda add column if not exists valorpis numeric(15,4);
alter table produtovenda add column if not exists valorcofins numeric(15,4);
alter table produtovenda add column if not exists valorimpostoibpt numeric(15,4);
alter table produtovenda add column if not exists ncmvenda varchar(8);
alter table produtovenda add column if not exists unidademedidavenda varchar(3);
alter table produtovenda add column if not exists cestvenda varchar(7);
alter table produtovenda add column if not exists infadprod varchar(500);
alter table produtovenda add column if not exists cstpisvenda varchar(2);
alter table produtovenda add column if not exists cstcofinsvenda varchar(2);
alter table produtovenda add column if not exists basepis numeric(15,4);
alter table produtovenda add column if not exists basecofins numeric(15,4);
alter table produtovenda add column if not exists aliquotapis numeric(15,4);
alter table produtovenda add column if not exists aliquotacofins numeric(15,4);
alter table produtovenda add column if not exists baixouestoque boolean not null default false;
alter table produtovenda add column if not exists cancelado boolean not null default false;
alter table produtovenda add column if not exists codbaixar integer;
alter table produtovenda add column if not exists quantidadebaixar numeric(15,4);
alter table produtovenda add column if not exists scanntech_desconto numeric(15,4);
alter table produtovenda add column if not exists scanntech_codpromo integer;
alter table produtovenda add column if not exists datavenda date;
alter table produtovenda add column if not exists nitemnfe integer;
alter table produtovenda add column if not exists qtdconferido numeric(15,4);
alter table produtovenda add column if not exists codproducao integer;
alter table produtovenda add column if not exists voltouestoque boolean;
alter table produtovenda add column if not exists scanntech_unitario_anterior numeric(21,10);
alter table produtovenda add column if not exists scanntech_valor_total_anterior numeric(15,2);
alter table produtovenda add column if not exists scanntech_desconto_item_anterior numeric(15,4);
alter table produtovenda add column if not exists quantidadeproduto numeric(15,4);
alter table produtovenda add column if not exists codbaixarnoestoque integer;
alter table produtovenda add column if not exists tipoproduto varchar(20);
alter table produtovenda add column if not exists versaoapp varchar(150);
alter table produtovenda add column if not exists imei text;
alter table produtovenda add column if not exists sequenciaapp integer;
alter table produtovenda add column if not exists qtrib numeric(15,4);
alter table produtovenda add column if not exists adremicms numeric(15,4);
alter table produtovenda add column if not exists vicmsmono numeric(15,4);
alter table produtovenda add column if not exists adremicmsreten numeric(15,4);
alter table produtovenda add column if not exists vicmsmonoreten numeric(15,4);
alter table produtovenda add column if not exists adremicmsdif numeric(15,4);
alter table produtovenda add column if not exists vicmsmonodif numeric(15,4);
alter table produtovenda add column if not exists adremicmsret numeric(15,4);
alter table produtovenda add column if not exists vicmsmonoret numeric(15,4);
alter table produtovenda add column if not exists qbcmono numeric(15,4);
alter table produtovenda add column if not exists qbcmonoret numeric(15,4);
alter table produtovenda add column if not exists outrasdespesas numeric(15,4);
alter table produtovenda add column if not exists sequenciapedido integer;
alter table produtovenda add column if not exists sequenciaentrega integer;
alter table produtovenda add column if not exists fust_vbc numeric(15,4);
alter table produtovenda add column if not exists fust_pfust numeric(15,4);
alter table produtovenda add column if not exists fust_vfust numeric(15,4);
alter table produtovenda add column if not exists funttel_vbc numeric(15,4);
alter table produtovenda add column if not exists funttel_pfunttel numeric(15,4);
alter table produtovenda add column if not exists funttel_vfunttel numeric(15,4);
alter table produtovenda add column if not exists rettrib_vretpis numeric(15,4);
alter table produtovenda add column if not exists rettrib_vretcofins numeric(15,4);
alter table produtovenda add column if not exists rettrib_vretcsll numeric(15,4);
alter table produtovenda add column if not exists rettrib_vbcirrf numeric(15,4);
alter table produtovenda add column if not exists rettrib_virrf numeric(15,4);
alter table produtovenda add column if not exists ibscbs_cst varchar(3);
alter table produtovenda add column if not exists ibscbs_cclasstrib varchar(10);
alter table produtovenda add column if not exists ibscbs_inddoacao integer;
alter table produtovenda add column if not exists indbemmovelusado integer;
alter table produtovenda add column if not exists ibscbs_gibscbs_vbc numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsuf_pibsuf numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsuf_gdif_pdif numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsuf_gdif_vdif numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsuf_gred_predaliq numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsuf_gred_paliqefet numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsuf_vibsuf numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsmun_pibsmun numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsmun_gdif_pdif numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsmun_gdif_vdif numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsmun_gred_predaliq numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsmun_gred_paliqefet numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gibsmun_vibsmun numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_vibs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gcbs_pcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gcbs_gdif_pdif numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gcbs_gdif_vdif numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gcbs_gred_predaliq numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gcbs_gred_paliqefet numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gcbs_vcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribregular_cstreg varchar(3);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribregular_cclasstribreg varchar(10);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribregular_paliqefetregibsuf numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribregular_vtribregibsuf numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribregular_paliqefetregibsmun numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribregular_vtribregibsmun numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribregular_paliqefetregcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribregular_vtribregcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribcompragov_paliqibsuf numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribcompragov_vtribibsuf numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribcompragov_paliqibsmun numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribcompragov_vtribibsmun numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribcompragov_paliqcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbs_gtribcompragov_vtribcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonopadrao_qbcmono numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonopadrao_adremibs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonopadrao_adremcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonopadrao_vibsmono numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonopadrao_vcbsmono numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoreten_qbcmonoreten numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoreten_adremibsreten numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoreten_vibsmonoreten numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoreten_adremcbsreten numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoret_qbcmonoret numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoret_adremibsret numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoret_vibsmonoret numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoret_adremcbsret numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonoret_vcbsmonoret numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonodif_pdifibs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonodif_vibsmonodif numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonodif_pdifcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_gmonodif_vcbsmonodif numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_vtotibsmonoitem numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gibscbsmono_vtotcbsmonoitem numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gtransfcred_vibs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gtransfcred_vcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gajustecompet_competapur date;
alter table produtovenda add column if not exists ibscbs_gajustecompet_vibs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gajustecompet_vcbs numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gestornocred_vibsestcred numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gestornocred_vcbsestcred numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gcredpresoper_vbccredpres numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gcredpresoper_ccredpres integer;
alter table produtovenda add column if not exists ibscbs_gcredpresoper_gibscredpres_pcredpres numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gcredpresoper_gibscredpres_vcredpres numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gcredpresoper_gibscredpres_vcredprescondsus numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gcredpresoper_gcbscredpres_pcredpres numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gcredpresoper_gcbscredpres_vcredpres numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus numeric(15,4);
alter table produtovenda add column if not exists ibscbs_gcredpresibszfm_competapur date;
alter table produtovenda add column if not exists ibscbs_gcredpresibszfm_tpcredpresibszfm integer;
alter table produtovenda add column if not exists ibscbs_gcredpresibszfm_vcredpresibszfm numeric(15,4);
alter table produtovenda add column if not exists vitem numeric(15,4);
alter table produtovenda add column if not exists dfereferenciado_chaveacesso varchar(44);
alter table produtovenda add column if not exists dfereferenciado_nitem integer;
alter table produtovenda add column if not exists sequenciaprincipal integer;
alter table produtovenda add column if not exists codprodutogrupoadicionais integer;
alter table produtovenda add column if not exists codpedidocomanda integer;

create or replace function atualiza_num_item_produtovenda() returns trigger
  language plpgsql
as $$
begin
  new.codprodutovenda := coalesce((select max(pv.codprodutovenda) from produtovenda pv
                                    where pv.codvenda = new.codvenda), 0) + 1;
  return new;
end;
$$;
drop trigger if exists trg_atualiza_num_item_produtovenda on produtovenda;
create trigger trg_atualiza_num_item_produtovenda before insert on produtovenda
  for each row execute function atualiza_num_item_produtovenda();
create index if not exists idx_produtovenda_sequenciaprincipal on produtovenda using btree (sequenciaprincipal);

-- What the item taxes read of the product, its group, the ECF rate table, the NCM table and the settings.
alter table produto add column if not exists cest varchar(7);
alter table produto add column if not exists reducaoicms numeric(15,4);
alter table produto add column if not exists codcfop integer;
alter table produto add column if not exists qtdtribporunitario numeric(15,4);
alter table produto add column if not exists adremicms numeric(15,4);
alter table produto add column if not exists adremicmsreten numeric(15,4);
alter table produto add column if not exists adremicmsdif numeric(15,4);
alter table produto add column if not exists adremicmsret numeric(15,4);
alter table produto add column if not exists aliquotadiferenciadapis numeric(15,4);
alter table produto add column if not exists aliquotadiferenciadacofins numeric(15,4);
alter table produto add column if not exists aliquotaporunidadepis numeric(15,4);
alter table produto add column if not exists aliquotaporunidadecofisn numeric(15,4);
alter table produto add column if not exists unidademedidatrib varchar(6);
alter table produto add column if not exists codigoanp varchar(9);
alter table produto add column if not exists descanp varchar(95);
alter table produto add column if not exists percentualglpderivadopetroleo numeric(15,4);
alter table produto add column if not exists percentualgasnatual numeric(15,4);
alter table produto add column if not exists percentualgastnaturalimportado numeric(15,4);
alter table produto add column if not exists valorpartilhaglp numeric(15,4);
alter table produto add column if not exists registroms varchar(13);
alter table produto add column if not exists motivoisencao varchar(255);
alter table grupo add column if not exists nomegrupo varchar(120);
alter table aliquotaecf add column if not exists cti varchar(3);
alter table aliquotaecf add column if not exists aliquota numeric(15,4);
alter table configuracao add column if not exists pis numeric(15,4);
alter table configuracao add column if not exists cofins numeric(15,4);
create table if not exists ncm (codncm serial primary key);
alter table ncm add column if not exists ncm varchar(10);
alter table ncm add column if not exists descricao text;
create index if not exists idx_ncm_ncm on ncm using btree (ncm);
create table if not exists ibpt (codibpt serial primary key);
alter table ibpt add column if not exists ncm varchar(10);
alter table ibpt add column if not exists aliqnacional numeric(15,4);
create index if not exists idx_ibpt_ncm on ibpt using btree (ncm);

-- A product's tax data for the till, resolved for the emitter's regime (CRT 1 or 4: CSOSN and no ICMS
-- rate); only products whose output CFOP exists.
create or replace view vtribprodutopdv as
  select p.codproduto,
         (case when e.crt in (1, 4) then p.csosn else p.cst end)::varchar(4) as cstcsosn,
         (case when e.crt in (1, 4) then 0 else coalesce(p.aliquotaicms, 0) end)::numeric(15,4) as aliquotaicms,
         cf.codcfop as codcfopsaida,
         trim(p.ncm)::varchar(10) as ncm,
         trim(p.cti)::varchar(3) as cti,
         trim(p.cest)::varchar(7) as cest,
         trim(n.ncm)::varchar(10) as ncmcorreto,
         coalesce(c.contingenciaforcada, false) as contingenciaforcada,
         p.unidademedida,
         p.cclasstrib_nfce
    from produto p
    cross join vcrtemitente e
    cross join configuracao c
    left join aliquotaecf a on a.cti = p.cti and a.aliquota = coalesce(p.aliquotaicms, 0)
    left join ncm n on n.ncm = p.ncm
    inner join cfop cf
      on cf.codcfop = (case when coalesce(p.codcfop, 0) > 0 then p.codcfop else a.codcfopsaida end);

