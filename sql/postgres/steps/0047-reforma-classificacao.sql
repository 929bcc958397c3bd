-- The published tax-reform classification table, its annex lists, and the products' default classifications.

-- The NCM (8 digits) and NBS (9 digits) codes each annex of a classification lists.
create table if not exists rt_anexo (
  id serial primary key,
  nroanexo integer not null,
  codigo varchar(9) not null,
  tipo varchar(3) not null,
  descricao text,
  constraint rt_anexo_codigo_unico unique (nroanexo, tipo, codigo)
);
create index if not exists idx_rt_anexo_codigo on rt_anexo (codigo);

-- Each load replaces the whole content of its table.
\carrega rt_cclasstrib 'rt_cclasstrib-2026-10.csv';
\carrega rt_anexo 'rt_anexo-2026-10.csv';

-- The default classification of an NCM in a document (NFC-e or NF-e): the classification of the NCM's annex
-- that the document may carry and that calls for no regular-taxation group, one valid for both NF-e and NFC-e
-- first, then the lowest code; an NCM in no annex (or without such a classification) takes full taxation,
-- 000001.
create or replace function rt_cclasstrib_padrao(p_ncm text, p_nfce boolean) returns varchar
  language sql stable
as $$
  select coalesce((
    select c.cclasstrib from rt_anexo a
      join rt_cclasstrib c on c.anexo = a.nroanexo
     where a.tipo = 'NCM' and a.codigo = regexp_replace(coalesce(p_ncm, ''), '[^0-9]', '', 'g')
       and (case when p_nfce then c.indnfce else c.indnfe end) is true and c.indtribregular is not true
     order by (c.indnfe is true and c.indnfce is true) desc, c.cclasstrib
     limit 1), '000001')
$$;

-- Products without a classification take their NCM's default.
update produto set cclasstrib_nfe = rt_cclasstrib_padrao(ncm, false) where coalesce(trim(cclasstrib_nfe), '') = '';
update produto set cclasstrib_nfce = rt_cclasstrib_padrao(ncm, true) where coalesce(trim(cclasstrib_nfce), '') = '';
