-- Oracle's functions and operators for statements the front end prints for
-- PostgreSQL (server/src/sql/PostgresPrinter.cpp), in the schema "ora".
-- Oracle's rules kept here: '' is NULL (no function returns an empty text),
-- "||" ignores NULL, numbers are exact (numeric), dates are timestamp(0) and
-- + and - on them count in days. orafce supplies what fits as it is.
-- Version 1 of the server's objects; later versions are further scripts.

CREATE EXTENSION IF NOT EXISTS orafce;
CREATE SCHEMA IF NOT EXISTS ora;

-- ---- numbers and texts as Oracle converts them ------------------------------
-- Oracle's text of a number: no trailing zeros, no zero before the point.
CREATE OR REPLACE FUNCTION ora.to_char(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.')
$$;

CREATE OR REPLACE FUNCTION ora.implicit_number(t text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF t IS NULL OR btrim(t) = '' THEN
    RETURN NULL;
  END IF;
  RETURN replace(btrim(t), ',', '.')::numeric;
EXCEPTION WHEN invalid_text_representation THEN
  RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
END
$$;

CREATE OR REPLACE FUNCTION ora.implicit_number(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT n $$;

CREATE OR REPLACE FUNCTION ora.to_number(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.implicit_number(t) $$;

CREATE OR REPLACE FUNCTION ora.to_number(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT n $$;

-- A date written as the session writes them: DD/MM/YYYY, with the time when given.
CREATE OR REPLACE FUNCTION ora.implicit_date(t text) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF t IS NULL OR btrim(t) = '' THEN
    RETURN NULL;
  END IF;
  IF length(btrim(t)) > 10 THEN
    RETURN to_timestamp(btrim(t), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0);
  END IF;
  RETURN to_timestamp(btrim(t), 'DD/MM/YYYY')::timestamp(0);
EXCEPTION WHEN invalid_datetime_format OR datetime_field_overflow THEN
  RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected' USING ERRCODE = '22007';
END
$$;

CREATE OR REPLACE FUNCTION ora.implicit_date(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT d::timestamp(0) $$;

CREATE OR REPLACE FUNCTION ora.to_date(t text, fmt text DEFAULT 'DD/MM/YYYY') RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$ SELECT to_timestamp(nullif(t, ''), fmt)::timestamp(0) $$;

-- A date given where a text is expected is written in the format first.
CREATE OR REPLACE FUNCTION ora.to_date(d timestamp, fmt text DEFAULT 'DD/MM/YYYY') RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$ SELECT to_timestamp(to_char(d, fmt), fmt)::timestamp(0) $$;

-- ---- arithmetic: numbers exact, dates in days ---------------------------------
CREATE OR REPLACE FUNCTION ora.add(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION ora.add(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.implicit_number(a) + b $$;
CREATE OR REPLACE FUNCTION ora.add(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a + ora.implicit_number(b) $$;
CREATE OR REPLACE FUNCTION ora.add(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.implicit_number(a) + ora.implicit_number(b) $$;
CREATE OR REPLACE FUNCTION ora.add(d timestamp, n numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT (d + n * interval '1 day')::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.add(n numeric, d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT (d + n * interval '1 day')::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.add(d timestamp, n text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT (d + ora.implicit_number(n) * interval '1 day')::timestamp(0) $$;

CREATE OR REPLACE FUNCTION ora.sub(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION ora.sub(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.implicit_number(a) - b $$;
CREATE OR REPLACE FUNCTION ora.sub(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a - ora.implicit_number(b) $$;
CREATE OR REPLACE FUNCTION ora.sub(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.implicit_number(a) - ora.implicit_number(b) $$;
CREATE OR REPLACE FUNCTION ora.sub(d timestamp, n numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT (d - n * interval '1 day')::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.sub(d timestamp, n text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT (d - ora.implicit_number(n) * interval '1 day')::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.sub(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT extract(epoch FROM a - b) / 86400 $$;

CREATE OR REPLACE FUNCTION ora.mul(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a * b $$;
CREATE OR REPLACE FUNCTION ora.mul(a timestamp, b numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RAISE EXCEPTION 'ORA-00932: inconsistent datatypes: expected NUMBER got DATE' USING ERRCODE = '42804';
END
$$;

CREATE OR REPLACE FUNCTION ora.mul(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.implicit_number(a) * b $$;
CREATE OR REPLACE FUNCTION ora.mul(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a * ora.implicit_number(b) $$;
CREATE OR REPLACE FUNCTION ora.mul(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.implicit_number(a) * ora.implicit_number(b) $$;

CREATE OR REPLACE FUNCTION ora.div(a numeric, b numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF b = 0 THEN
    RAISE EXCEPTION 'ORA-01476: divisor is equal to zero' USING ERRCODE = '22012';
  END IF;
  RETURN a / b;
END
$$;

CREATE OR REPLACE FUNCTION ora.div(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.div(ora.implicit_number(a), b) $$;
CREATE OR REPLACE FUNCTION ora.div(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.div(a, ora.implicit_number(b)) $$;
CREATE OR REPLACE FUNCTION ora.div(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.div(ora.implicit_number(a), ora.implicit_number(b)) $$;

-- Oracle's MOD: the sign of the dividend, and MOD(n, 0) = n.
CREATE OR REPLACE FUNCTION ora.mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END $$;

CREATE OR REPLACE FUNCTION ora.round(n numeric, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT round(n, places::int) $$;
CREATE OR REPLACE FUNCTION ora.trunc(n numeric, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(n, places::int) $$;
CREATE OR REPLACE FUNCTION ora.round(d timestamp, fmt text DEFAULT 'DD') RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT oracle.round(d, fmt)::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.trunc(d timestamp, fmt text DEFAULT 'DD') RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT oracle.trunc(d, fmt)::timestamp(0) $$;

-- A whole negative exponent divides, so that the result keeps every digit
-- (power() keeps sixteen places); NUMBER's smallest magnitude is 1e-130.
CREATE OR REPLACE FUNCTION ora.power(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN b < 0 AND b = trunc(b) THEN 1 / power(a, -b) ELSE power(a, b) END
$$;
CREATE OR REPLACE FUNCTION ora.exp(x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN x < -299 THEN 0 ELSE exp(x) END $$;
CREATE OR REPLACE FUNCTION ora.log(b numeric, x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT log(b, x) $$;

-- GREATEST and LEAST are NULL when any argument is.
CREATE OR REPLACE FUNCTION ora.greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL ELSE (SELECT max(x) FROM unnest(v) x) END
$$;
CREATE OR REPLACE FUNCTION ora.least(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL ELSE (SELECT min(x) FROM unnest(v) x) END
$$;

-- ---- texts ----------------------------------------------------------------
-- "||" and CONCAT: NULL operands are left out; nothing left is NULL.
CREATE OR REPLACE FUNCTION ora.concat(VARIADIC parts text[]) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(array_to_string(parts, ''), '') $$;

CREATE OR REPLACE FUNCTION ora.substr(s text, p numeric, n numeric DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(CASE WHEN n IS NULL THEN oracle.substr(s, trunc(p)::int) ELSE oracle.substr(s, trunc(p)::int, trunc(n)::int) END, '')
$$;
CREATE OR REPLACE FUNCTION ora.replace(s text, what text, with_text text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN what IS NULL THEN s ELSE nullif(replace(s, what, coalesce(with_text, '')), '') END
$$;
CREATE OR REPLACE FUNCTION ora.trim(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(btrim(s, ' '), '') $$;
CREATE OR REPLACE FUNCTION ora.ltrim(s text, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(ltrim(s, chars), '') $$;
CREATE OR REPLACE FUNCTION ora.rtrim(s text, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rtrim(s, chars), '') $$;
CREATE OR REPLACE FUNCTION ora.length(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT length(s)::numeric $$;
CREATE OR REPLACE FUNCTION ora.length(b bytea) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT octet_length(b)::numeric $$;
CREATE OR REPLACE FUNCTION ora.instr(s text, what text, start numeric DEFAULT 1, nth numeric DEFAULT 1) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT oracle.instr(s, what, start::int, nth::int)::numeric $$;
CREATE OR REPLACE FUNCTION ora.lpad(s text, n numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(lpad(s, n::int, fill), '') $$;
CREATE OR REPLACE FUNCTION ora.rpad(s text, n numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rpad(s, n::int, fill), '') $$;
CREATE OR REPLACE FUNCTION ora.chr(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT chr(n::int) $$;
CREATE OR REPLACE FUNCTION ora.ascii(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ascii(s)::numeric $$;

-- ---- TO_CHAR ----------------------------------------------------------------
-- A number that does not fit the format is all '#', one per place and sign.
CREATE OR REPLACE FUNCTION ora.to_char(n numeric, fmt text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN position('#' IN r) > 0 THEN repeat('#', length(fmt) + 1) ELSE r END
  FROM (SELECT to_char(n, fmt) AS r) x
$$;
CREATE OR REPLACE FUNCTION ora.to_char(d timestamp, fmt text DEFAULT 'DD/MM/YYYY') RETURNS text
LANGUAGE sql STABLE AS $$ SELECT to_char(d, fmt) $$;
CREATE OR REPLACE FUNCTION ora.to_char(t text, fmt text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(t, '') $$;

-- ---- dates --------------------------------------------------------------------
CREATE OR REPLACE FUNCTION ora.add_months(d timestamp, n numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT (oracle.add_months(d::date, n::int) + (d - date_trunc('day', d)))::timestamp(0) $$;
CREATE OR REPLACE FUNCTION ora.last_day(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$
  SELECT (date_trunc('month', d) + interval '1 month' - interval '1 day' + (d - date_trunc('day', d)))::timestamp(0)
$$;
-- Whole months when both days are the same or both the last of their month;
-- otherwise the rest in 31-day months, counting the time of day.
CREATE OR REPLACE FUNCTION ora.months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN extract(day FROM a) = extract(day FROM b)
      OR (ora.last_day(a)::date = a::date AND ora.last_day(b)::date = b::date)
    THEN ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
    ELSE ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
      + (extract(day FROM a) - extract(day FROM b)
         + extract(epoch FROM (a - date_trunc('day', a)) - (b - date_trunc('day', b))) / 86400) / 31
  END
$$;

-- The server clock: the local clock moved by the session's setting
-- quintara.clock_offset_days (set by the client when it opens the session).
CREATE OR REPLACE FUNCTION ora.sysdate() RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
  SELECT (localtimestamp + coalesce(nullif(current_setting('quintara.clock_offset_days', true), ''), '0')::numeric
          * interval '1 day')::timestamp(0)
$$;
CREATE OR REPLACE FUNCTION ora.user_name() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('quintara.user', true), ''), upper(session_user))
$$;

CREATE TABLE IF NOT EXISTS ora.schema_version (
  component text PRIMARY KEY,
  version integer NOT NULL
);
INSERT INTO ora.schema_version VALUES ('functions', 1)
  ON CONFLICT (component) DO UPDATE SET version = excluded.version;
