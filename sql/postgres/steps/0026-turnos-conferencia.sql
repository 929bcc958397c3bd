-- Shift ends: the blind count-up per form of payment, the direction of the chart-of-accounts entries, the
-- payment adjustments the drawer's cash counts and the note of a receivable settled by a supply.
alter table planoconta add column if not exists tipo varchar(1);

create table if not exists conferenciafechamento (
  codconferenciafechamento serial constraint pkconferenciafechamento primary key);
alter table conferenciafechamento add column if not exists codformapgamento integer;
alter table conferenciafechamento add column if not exists codmovimentoacumulado integer;
alter table conferenciafechamento add column if not exists valor numeric(15,4) default 0;
create index if not exists idx_conferenciafechamento_codmovimentoacumulado
  on conferenciafechamento (codmovimentoacumulado);

create table if not exists ajustepagamentorest (codajustepagamentorest serial primary key);
alter table ajustepagamentorest add column if not exists codmovimentoacumulado integer;
alter table ajustepagamentorest add column if not exists codformapagamento integer;
alter table ajustepagamentorest add column if not exists valor numeric(15,4) default 0;

alter table contasareceber add column if not exists obsquitacao varchar(255);
alter table contasareceber add column if not exists dataquitacao date;
alter table livrocaixa add column if not exists tipoambos varchar(1);
