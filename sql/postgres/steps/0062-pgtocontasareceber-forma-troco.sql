-- Each payment of a receivable settled with several payments: its form, the amount tendered in that form
-- (change included) and the change given back. Rows stored before carry their amount in valor, with no
-- change.
alter table pgtocontasareceber add column if not exists codformapagamento integer;
alter table pgtocontasareceber add column if not exists valorpagamento numeric(15,4);
alter table pgtocontasareceber add column if not exists troco numeric(15,4);

update pgtocontasareceber set valorpagamento = valor where valorpagamento is null and valor is not null;
update pgtocontasareceber set troco = 0 where troco is null;
update pgtocontasareceber x set codformapagamento = cr.codformapagamentonorecebimento
  from contasareceber cr
  where cr.codcontasarecebeer = x.codcontasareceber and x.codformapagamento is null;
