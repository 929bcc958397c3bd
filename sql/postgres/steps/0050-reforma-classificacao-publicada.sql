-- The classification table in its publisher's words, a default classification that never grants a
-- conditional reduction, and every product classified when it is created or its NCM changes.

\carrega rt_cclasstrib 'rt_cclasstrib-2026-10-svrs.csv';

-- The classifications a default may give: those whose published description grants the reduction to the
-- good itself. The others of the annexes name a condition the till cannot know from the product: the buyer
-- (200002, 200005, 200008, 200011, 200043), the use (200039), the seller (200044), the state of the good
-- ("desde que não cozidos", 200014), a deferral (510001, 515001), a special regime (550xxx) or the
-- monophase chain (620xxx).
create table if not exists rt_cclasstrib_incondicional (
  cclasstrib varchar(6) primary key
);
insert into rt_cclasstrib_incondicional (cclasstrib)
values ('200003'), ('200004'), ('200007'), ('200013'), ('200030'), ('200031'), ('200033'), ('200034'),
       ('200035'), ('200038')
on conflict do nothing;

-- The classifications of the NCM's annexes that the document (NFC-e or NF-e) may carry and that call for
-- no regular-taxation group, each marked when a default may give it.
create or replace function rt_cclasstrib_candidatas(p_ncm text, p_nfce boolean)
  returns table (cclasstrib varchar, incondicional boolean)
  language sql stable
as $$
  select distinct c.cclasstrib, i.cclasstrib is not null
    from rt_anexo a
    join rt_cclasstrib c on c.anexo = a.nroanexo
    left join rt_cclasstrib_incondicional i on i.cclasstrib = c.cclasstrib
   where a.tipo = 'NCM' and a.codigo = regexp_replace(coalesce(p_ncm, ''), '[^0-9]', '', 'g')
     and (case when p_nfce then c.indnfce else c.indnfe end) is true and c.indtribregular is not true
$$;

-- The default classification of an NCM in a document: its one unconditional candidate; full taxation
-- (000001) when it has none or several, or none at all.
create or replace function rt_cclasstrib_padrao(p_ncm text, p_nfce boolean) returns varchar
  language sql stable
as $$
  select case when count(*) = 1 then min(cclasstrib) else '000001' end
    from rt_cclasstrib_candidatas(p_ncm, p_nfce)
   where incondicional
$$;

-- The products for the shop to classify: those holding the default of a document while their NCM has
-- another candidate for it.
create or replace view vprodutoaclassificar as
select p.codproduto, p.descricao, p.ncm, d.documento, d.cclasstrib,
       (select string_agg(k.cclasstrib, ', ' order by k.cclasstrib)
          from rt_cclasstrib_candidatas(p.ncm, d.nfce) k) as candidatas
  from produto p
 cross join lateral (values ('NFC-e', true, p.cclasstrib_nfce), ('NF-e', false, p.cclasstrib_nfe))
       as d (documento, nfce, cclasstrib)
 where d.cclasstrib = rt_cclasstrib_padrao(p.ncm, d.nfce)
   and exists (select 1 from rt_cclasstrib_candidatas(p.ncm, d.nfce) k where k.cclasstrib <> d.cclasstrib);

-- A product created, or saved without a classification, takes its NCM's default; a new NCM gives the
-- default again unless the same save chose the classification.
create or replace function tg_produto_cclasstrib() returns trigger
  language plpgsql
as $$
begin
  if tg_op = 'UPDATE' and regexp_replace(coalesce(new.ncm, ''), '[^0-9]', '', 'g')
                          <> regexp_replace(coalesce(old.ncm, ''), '[^0-9]', '', 'g') then
    if new.cclasstrib_nfe is not distinct from old.cclasstrib_nfe then
      new.cclasstrib_nfe := null;
    end if;
    if new.cclasstrib_nfce is not distinct from old.cclasstrib_nfce then
      new.cclasstrib_nfce := null;
    end if;
  end if;
  if coalesce(trim(new.cclasstrib_nfe), '') = '' then
    new.cclasstrib_nfe := rt_cclasstrib_padrao(new.ncm, false);
  end if;
  if coalesce(trim(new.cclasstrib_nfce), '') = '' then
    new.cclasstrib_nfce := rt_cclasstrib_padrao(new.ncm, true);
  end if;
  return new;
end
$$;
drop trigger if exists tg_produto_cclasstrib on produto;
create trigger tg_produto_cclasstrib before insert or update of ncm, cclasstrib_nfe, cclasstrib_nfce on produto
  for each row execute function tg_produto_cclasstrib();

-- Products without a classification, and those holding the default the earlier rule gave (the lowest code
-- of the annexes), take the default of this rule.
update produto p set cclasstrib_nfe = rt_cclasstrib_padrao(p.ncm, false)
 where coalesce(trim(p.cclasstrib_nfe), '') = ''
    or p.cclasstrib_nfe = coalesce((
         select c.cclasstrib from rt_anexo a join rt_cclasstrib c on c.anexo = a.nroanexo
          where a.tipo = 'NCM' and a.codigo = regexp_replace(coalesce(p.ncm, ''), '[^0-9]', '', 'g')
            and c.indnfe is true and c.indtribregular is not true
          order by c.indnfce is true desc, c.cclasstrib
          limit 1), '000001');
update produto p set cclasstrib_nfce = rt_cclasstrib_padrao(p.ncm, true)
 where coalesce(trim(p.cclasstrib_nfce), '') = ''
    or p.cclasstrib_nfce = coalesce((
         select c.cclasstrib from rt_anexo a join rt_cclasstrib c on c.anexo = a.nroanexo
          where a.tipo = 'NCM' and a.codigo = regexp_replace(coalesce(p.ncm, ''), '[^0-9]', '', 'g')
            and c.indnfce is true and c.indtribregular is not true
          order by c.indnfe is true desc, c.cclasstrib
          limit 1), '000001');
