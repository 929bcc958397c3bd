-- Failed tries are bounded per employee across the shop's tills; cards that match nobody are counted per
-- till and user names nobody has by a short digest, each under a key of its own: 'f<employee>',
-- 'c<till>', 'u<digest>'. A failure long after the one before starts the count again.
alter table tentativasenha add column if not exists chave text;
alter table tentativasenha add column if not exists ultimafalha timestamp;

-- Cards that named nobody were counted under employee 0, at their till.
update tentativasenha set chave = case when codfuncionario = 0 then 'c' || codcaixa else 'f' || codfuncionario end
where chave is null;
-- One row per employee: the one of most failures (its till, its lock) is kept, a later lock wins.
update tentativasenha t set bloqueadoate = m.ate
from (select chave, max(bloqueadoate) as ate from tentativasenha group by chave) m
where t.chave = m.chave;
delete from tentativasenha t using tentativasenha o
where t.chave = o.chave and (t.falhas, t.codcaixa) < (o.falhas, o.codcaixa);

alter table tentativasenha drop constraint if exists tentativasenha_pkey;
alter table tentativasenha alter column chave set not null;
alter table tentativasenha add constraint tentativasenha_pkey primary key (chave);

-- A consent card is found by a keyed digest of its number (one row at most), then its hash is checked.
alter table funcionario add column if not exists cartaochave text;
create unique index if not exists funcionario_cartaochave on funcionario (cartaochave);
