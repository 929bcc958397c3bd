-- Who may do what at the till: passwords and consent cards are stored as hashes the program makes (the
-- program's schema update turns the passwords kept as typed into hashes), failed tries are counted per
-- employee and till, and a consent records the till and the sale it was given at.

alter table funcionario add column if not exists cartao text;

create table if not exists tentativasenha (
  codfuncionario integer not null,
  codcaixa integer not null,
  falhas integer not null default 0,
  bloqueadoate timestamp,
  primary key (codfuncionario, codcaixa)
);

alter table operacaoadm add column if not exists codcaixa integer;
alter table operacaoadm add column if not exists codvenda integer;

-- Who worked on a shift besides its operator.
alter table movimentoacumulado add column if not exists observacao text;
