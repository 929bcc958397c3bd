-- Settlements stored before the till grouped them (or by the back office, which writes no group) are
-- linked where the stored rows tell them apart: a remainder row's resto names the settlement's first
-- instalment, and the rows settled with it share its customer, day, time, form of payment and shift, come
-- after it in due-date order and left unpaid, together, what the remainder owes. Settlements the till
-- stores from now on carry a number of their own, drawn from the instalments' key sequence.
-- Functions rather than a view, so that no column of the shared table is held by a dependant.

-- Every candidate (of one customer, or of all for null): a remainder, its first instalment and a row that
-- may have been settled with it. A row listed that stays without a group belongs to a settlement that
-- cannot be told apart and is not reopened on its own.
create or replace function quitacaosemgrupo(cliente integer)
  returns table (resto integer, primeira integer, membro integer) language sql stable as $$
  select r.codcontasarecebeer, f.codcontasarecebeer, m.codcontasarecebeer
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
  where r.codcontasarecebeer <> f.codcontasarecebeer and ($1 is null or f.codcliente = $1)
$$;

-- Links the candidates that can be told apart: one remainder, a time of day stored, no row a candidate of
-- two, and the rows' unpaid parts adding up to the remainder. The group is the first instalment's key, as
-- the till wrote it then. Answers the rows linked.
create or replace function vinculaquitacoessemgrupo(cliente integer) returns integer language sql as $$
  with q as (
    select v.resto, v.primeira, v.membro from quitacaosemgrupo($1) v
    join contasareceber f on f.codcontasarecebeer = v.primeira
    where f.horaquitacao is not null
  ),
  ambiguas as (select q.membro from q group by q.membro having count(distinct q.primeira) > 1),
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
