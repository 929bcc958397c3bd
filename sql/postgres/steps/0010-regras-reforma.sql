-- The tax-reform rule tables (CST, classification, rates), their change log and their delivered content.

create table if not exists registrodeletado (
  id serial primary key,
  tabela varchar(100) not null,
  codigo integer not null,
  created_at timestamp default localtimestamp
);

create table if not exists rt_cst (
  id serial primary key,
  cst varchar(3),
  descricaocst text,
  indibscbs boolean default false,
  indredbc boolean default false,
  indredaliq boolean default false,
  indtransfcred boolean default false,
  inddif boolean default false,
  indajustecompet boolean default false,
  indibscbsmono boolean default false,
  indcredpresibszfm boolean default false,
  publicacao date,
  iniciovigencia date,
  fimvigencia date default null
);
create index if not exists idx_rt_cst_cst on rt_cst (cst);

create table if not exists rt_cclasstrib (
  id serial primary key,
  cst varchar(3),
  cclasstrib varchar(6),
  descricaoclasstrib text,
  predibs numeric(8,5),
  predcbs numeric(8,5),
  indtribregular boolean default false,
  indcredpresoper boolean default false,
  indestornocred boolean default false,
  monofasiasujeitaretencao boolean default false,
  monofasiaretidaant boolean default false,
  monofasiapadrao boolean default false,
  publicacao date,
  iniciovigencia date,
  fimvigencia date default null,
  tipoaliquota text,
  indnfe boolean default false,
  indnfce boolean default false,
  indcte boolean default false,
  indcteos boolean default false,
  indbpe boolean default false,
  indnf3e boolean default false,
  indnfcom boolean default false,
  indnfse boolean default false,
  indbpetm boolean default false,
  indbpeta boolean default false,
  indnfag boolean default false,
  indnfsvia boolean default false,
  indnfabi boolean default false,
  indnfgas boolean default false,
  inddere boolean default false,
  anexo integer,
  link text,
  indpercentualdiferencabiocombustivel boolean default false,
  inddir boolean default false,
  indduimp boolean default false,
  tiporeceitabrutasn text,
  monofasiadiferimento boolean default false
);
create index if not exists idx_rt_cclasstrib_anexo on rt_cclasstrib (anexo);
create index if not exists idx_rt_cclasstrib_cclasstrib on rt_cclasstrib (cclasstrib);

create table if not exists rt_aliquota (
  id serial,
  dtinivig date not null,
  dtfimvig date,
  uf varchar(2) not null default '',
  codmunicipio varchar(7) not null default '',
  pcbs numeric(7,4) not null default 0,
  pibsuf numeric(7,4) not null default 0,
  pibsmun numeric(7,4) not null default 0,
  pis numeric(7,4) not null default 0,
  descricao varchar(120) not null default '',
  created_at timestamp without time zone default localtimestamp,
  updated_at timestamp without time zone default localtimestamp,
  constraint rt_aliquota_pkey primary key (id)
);
create index if not exists idx_rt_aliquota_vigencia on rt_aliquota (dtinivig, uf, codmunicipio);
drop trigger if exists tg_atualizar_timestamp_rt_aliquota on rt_aliquota;
create trigger tg_atualizar_timestamp_rt_aliquota before update on rt_aliquota
  for each row execute function atualizar_timestamp();

-- Change log of the two code tables: every written row, and every deleted one also in registrodeletado.
create table if not exists offline_rt_cst (
  id serial primary key,
  codigo integer,
  deletado boolean default false
);
create table if not exists offline_rt_cclasstrib (
  id serial primary key,
  codigo integer,
  deletado boolean default false
);

create or replace function fn_offline_rt_cst() returns trigger
  language plpgsql
as $$
begin
  if tg_op = 'DELETE' then
    insert into offline_rt_cst (codigo, deletado) values (old.id, true);
    insert into registrodeletado (tabela, codigo) values ('rt_cst', old.id);
    return old;
  end if;
  insert into offline_rt_cst (codigo) values (new.id);
  return new;
end;
$$;
drop trigger if exists tg_offline_rt_cst on rt_cst;
create trigger tg_offline_rt_cst after insert or update or delete on rt_cst
  for each row execute function fn_offline_rt_cst();

create or replace function fn_offline_rt_cclasstrib() returns trigger
  language plpgsql
as $$
begin
  if tg_op = 'DELETE' then
    insert into offline_rt_cclasstrib (codigo, deletado) values (old.id, true);
    insert into registrodeletado (tabela, codigo) values ('rt_cclasstrib', old.id);
    return old;
  end if;
  insert into offline_rt_cclasstrib (codigo) values (new.id);
  return new;
end;
$$;
drop trigger if exists tg_offline_rt_cclasstrib on rt_cclasstrib;
create trigger tg_offline_rt_cclasstrib after insert or update or delete on rt_cclasstrib
  for each row execute function fn_offline_rt_cclasstrib();

-- Delivered content: the whole table is replaced.
delete from rt_cst;
insert into rt_cst (id, cst, descricaocst, indibscbs, indredbc, indredaliq, indtransfcred, inddif,
                    indajustecompet, indibscbsmono, indcredpresibszfm, publicacao, iniciovigencia) values
  (146, '000', 'Tributação integral', true, false, false, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (147, '010', 'Tributação com alíquotas uniformes', true, false, false, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (148, '011', 'Tributação com alíquotas uniformes reduzidas', true, false, true, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (149, '200', 'Alíquota reduzida', true, false, true, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (150, '220', 'Alíquota fixa', true, false, false, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (151, '221', 'Alíquota fixa proporcional', true, false, false, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (152, '222', 'Redução de Base de Cálculo', true, true, false, false, false, false, false, false, '2025-05-05', '2025-05-05'),
  (153, '400', 'Isenção', false, false, false, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (154, '410', 'Imunidade e não incidência', false, false, false, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (155, '510', 'Diferimento', true, false, false, false, true, false, false, false, '2025-05-12', '2025-05-01'),
  (156, '515', 'Diferimento com redução de alíquota', true, false, true, false, true, false, false, false, '2025-09-30', '2025-09-30'),
  (157, '550', 'Suspensão', true, false, false, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (158, '620', 'Tributação Monofásica', false, false, false, false, false, false, true, false, '2025-05-12', '2025-05-01'),
  (159, '800', 'Transferência de crédito', false, false, false, true, false, false, false, false, '2025-05-12', '2025-05-01'),
  (160, '810', 'Ajuste de IBS na ZFM', false, false, false, false, false, false, false, true, '2025-05-12', '2025-05-01'),
  (161, '811', 'Ajustes', false, false, false, false, false, true, false, false, '2025-09-30', '2025-09-30'),
  (162, '820', 'Tributação em documento específico', false, false, false, false, false, false, false, false, '2025-05-12', '2025-05-01'),
  (163, '830', 'Exclusão da Base de Cálculo', true, false, false, false, false, false, false, false, '2025-05-05', '2025-05-05');
select setval('rt_cst_id_seq', (select coalesce(max(id), 1) from rt_cst));

delete from rt_aliquota;
insert into rt_aliquota (id, dtinivig, dtfimvig, uf, codmunicipio, pcbs, pibsuf, pibsmun, pis, descricao) values
  (1, '2026-01-01', null, '', '', 0.9, 0.1, 0, 0, 'Fase de teste 2026 (LC 214/2025) - CBS 0,9% + IBS 0,1%');
select setval('rt_aliquota_id_seq', (select coalesce(max(id), 1) from rt_aliquota));
