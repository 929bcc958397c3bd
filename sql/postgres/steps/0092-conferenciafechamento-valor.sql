-- The amount counted at a shift end in double precision, as the back office reads it.
alter table conferenciafechamento alter column valor type double precision;
