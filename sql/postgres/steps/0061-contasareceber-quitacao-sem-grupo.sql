-- Settlements stored before the till grouped them (or by the back office, which writes no group) are
-- linked where the stored rows tell them apart: a remainder row's resto names the settlement's first
-- instalment, and the rows settled with it share its customer, day, time, form of payment and shift, come
-- after it in due-date order and left unpaid, together, what the remainder owes. The view lists every
-- such candidate; a row in it that stays without a group belongs to a settlement that cannot be told apart
-- and is not reopened on its own.
create or replace view quitacaosemgrupo as
  select r.codcontasarecebeer as resto, f.codcontasarecebeer as primeira, m.codcontasarecebeer as membro
  from contasareceber r
  join contasareceber f on f.codcontasarecebeer = r.resto and f.situacao = '1' and f.grupoquitacaoresto is null
  join contasareceber m on m.situacao = '1' and m.grupoquitacaoresto is null
    and m.codcliente is not distinct from f.codcliente
    and m.dataquitacao is not distinct from f.dataquitacao
    and m.horaquitacao is not distinct from f.horaquitacao
    and m.codformapagamentonorecebimento is not distinct from f.codformapagamentonorecebimento
    and m.codmovimentoacumulado is not distinct from f.codmovimentoacumulado
    and (m.codcontasarecebeer = f.codcontasarecebeer
         or (coalesce(m.datavencimento, 'infinity'::date), m.codcontasarecebeer)
            > (coalesce(f.datavencimento, 'infinity'::date), f.codcontasarecebeer))
  where r.codcontasarecebeer <> f.codcontasarecebeer;

-- Links the settlements of the view (of one customer, or of all for null) that can be told apart: one
-- remainder, a time of day stored, no row a candidate of two, and the rows' unpaid parts adding up to the
-- remainder. The group is the first instalment's key, as the till wrote it then. Answers the rows linked.
create or replace function vinculaquitacoessemgrupo(cliente integer) returns integer language sql as $$
  with q as (
    select v.resto, v.primeira, v.membro from quitacaosemgrupo v
    join contasareceber f on f.codcontasarecebeer = v.primeira
    where (cliente is null or f.codcliente = cliente) and f.horaquitacao is not null
  ),
  ambiguas as (select membro from q group by membro having count(distinct primeira) > 1),
  unicas as (
    select q.primeira from q
    join contasareceber m on m.codcontasarecebeer = q.membro
    join contasareceber r on r.codcontasarecebeer = q.resto
    left join ambiguas a on a.membro = q.membro
    group by q.primeira
    having count(distinct q.resto) = 1 and count(a.membro) = 0
       and abs(sum(coalesce(m.valorresto, 0))::numeric - max(r.valor)::numeric) <= 0.01 * count(*)
  ),
  ligadas as (
    update contasareceber c set grupoquitacaoresto = q.primeira
    from q join unicas u on u.primeira = q.primeira
    where c.codcontasarecebeer = q.membro
    returning 1
  )
  select count(*)::integer from ligadas
$$;

select vinculaquitacoessemgrupo(null);
