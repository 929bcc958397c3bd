-- The customers a form of payment reserved to a group of customers is kept for (formapagamento's
-- formaexcluisivagrupoclientes); a form with exactly one puts that customer on the sale when chosen.
create table if not exists grupoclienteformaexcluisiva (
  codformapagamento integer not null references formapagamento (codformapagamento) on delete cascade,
  codcliente integer not null references cliente (codcliente) on delete cascade,
  primary key (codformapagamento, codcliente)
);
